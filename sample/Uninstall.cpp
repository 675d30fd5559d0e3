// The last stage of the sample: an uninstaller's work. The installer left a language folder
// with the language-module file, language variants and a file of the user's, and listed the
// first three in the uninstall key. LMWDestroyLangInfomation removes the registration, the
// uninstall list with it, so LMWCleanUp sweeps the folder by the file names' rules.
#include "Uninstall.h"

#include <shlobj.h>

#include <vector>

#include "lmw.h"

namespace sample {

namespace {

struct InstalledFile {
    const wchar_t* name;
    bool registered;  // listed in the uninstall key by the installer
};

const InstalledFile kInstalledFiles[] = {
    {L"Sample.LMC", true},
    {L"0411.SampleRes.dll", true},
    {L"0407.SampleRes.dll", true},
    {L"MyNotes.txt", false},  // the user's own: it must survive
};

std::wstring LanguageFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return std::wstring();
    }
    return std::wstring(appData) + L"\\QUELM\\" + kDriverName + L"\\Language";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What an installer does: the folder, its files, and the uninstall key's values.
bool Install(const std::wstring& folder) {
    const std::wstring driverFolder = folder.substr(0, folder.rfind(L'\\'));
    CreateDirectoryW(driverFolder.substr(0, driverFolder.rfind(L'\\')).c_str(), nullptr);
    CreateDirectoryW(driverFolder.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring keyPath = std::wstring(kDriverKey) + L"\\UnInstall\\Language";
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool complete = true;
    for (const InstalledFile& file : kInstalledFiles) {
        HANDLE created = CreateFileW((folder + L"\\" + file.name).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) {
            complete = false;
            continue;
        }
        CloseHandle(created);
        if (file.registered) {
            RegSetValueExW(key, file.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
        }
    }
    RegCloseKey(key);
    return complete;
}

}  // namespace

std::wstring InstallLanguageFolder() {
    const std::wstring folder = LanguageFolder();
    if (folder.empty() || !Install(folder)) {
        Print(L"(cannot prepare the language folder)");
        return std::wstring();
    }
    Print(L"Language folder laid out by the installer: " + folder);
    return folder;
}

int Uninstall(const Library& lmw, const std::wstring& iniPath, const std::wstring& folder) {
    int failures = DestroyLanguages(lmw, iniPath);
    const auto cleanUp = lmw.Resolve<PFN_LMWCleanUp>("LMWCleanUp");
    Print(L"");
    Print(L"Clean-up of the language folder:");
    const DriverHandle handle(lmw, iniPath, LMW_LANGID_NONE);
    if (handle.Result() != LMW_OK || folder.empty()) {
        Print(L"  LMWInitialize gives " + std::to_wstring(handle.Result()));
        return failures + 1;
    }
    const int result = cleanUp(handle.get());
    Print(L"  LMWCleanUp gives " + std::to_wstring(result));
    failures += result == LMW_OK ? 0 : 1;
    for (const InstalledFile& file : kInstalledFiles) {
        const bool remains = Exists(folder + L"\\" + file.name);
        Print(std::wstring(remains ? L"  remains: " : L"  removed: ") + file.name);
        if (remains == file.registered) {
            ++failures;
        }
    }
    // The user's file keeps the folder: the sweep removes only an empty one.
    Print(std::wstring(L"  the folder ") + (Exists(folder) ? L"remains, holding the user's file" : L"is removed"));

    // Leave the machine as the sample found it.
    DeleteFileW((folder + L"\\MyNotes.txt").c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
    return failures;
}

}  // namespace sample
