// The last stage of the sample: an uninstaller's work. An installer left a language folder
// with the language-module file, a language variant and a file of the user's, and listed
// the first two in the uninstall key; LMWDestroyLangInfomation and LMWCleanUp remove them.
#include "Uninstall.h"

#include <shlobj.h>

#include <vector>

#include "lmw.h"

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

std::wstring LanguageFolder(const wchar_t* driverName) {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return std::wstring();
    }
    return std::wstring(appData) + L"\\QUELM\\" + driverName + L"\\Language";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What an installer does: the folder, its files, and the uninstall key's values.
bool Install(const wchar_t* driverName, const std::wstring& folder) {
    const std::wstring driverFolder = folder.substr(0, folder.rfind(L'\\'));
    CreateDirectoryW(driverFolder.substr(0, driverFolder.rfind(L'\\')).c_str(), nullptr);
    CreateDirectoryW(driverFolder.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring keyPath =
        std::wstring(L"Software\\QUELM\\PRINTER\\") + driverName + L"\\UnInstall\\Language";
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

int RunUninstall(HMODULE lmw, const wchar_t* driverName, const std::wstring& iniPath,
                 void (*print)(const std::wstring&)) {
    print(L"");
    print(L"Uninstall");
    const std::wstring folder = LanguageFolder(driverName);
    if (folder.empty() || !Install(driverName, folder)) {
        print(L"  (cannot prepare the language folder)");
        return 1;
    }
    print(L"  language folder: " + folder);

    const auto initialize =
        reinterpret_cast<PFN_LMWInitialize>(reinterpret_cast<void*>(GetProcAddress(lmw, "LMWInitialize")));
    const auto uninitialize = reinterpret_cast<PFN_LMWUnInitialize>(
        reinterpret_cast<void*>(GetProcAddress(lmw, "LMWUnInitialize")));
    const auto destroy = reinterpret_cast<PFN_LMWDestroyLangInfomation>(
        reinterpret_cast<void*>(GetProcAddress(lmw, "LMWDestroyLangInfomation")));
    const auto cleanUp =
        reinterpret_cast<PFN_LMWCleanUp>(reinterpret_cast<void*>(GetProcAddress(lmw, "LMWCleanUp")));
    if (initialize == nullptr || uninitialize == nullptr || cleanUp == nullptr) {
        print(L"  (lmw.dll lacks an export the uninstall needs)");
        return 1;
    }
    LMWInitParam param{};
    param.DriverName = driverName;
    param.IniFilePath = iniPath.c_str();
    param.WantedLangID = LMW_LANGID_NONE;
    LMWHANDLE handle = nullptr;
    if (initialize(LMW_MODE_DRIVER, &param, &handle) != LMW_OK) {
        print(L"  (LMWInitialize failed)");
        return 1;
    }
    int failures = 0;
    if (destroy != nullptr) {
        const int result = destroy(handle);
        print(L"  LMWDestroyLangInfomation gives " + std::to_wstring(result));
        failures += result == LMW_OK ? 0 : 1;
    } else {
        print(L"  LMWDestroyLangInfomation: not in this build of lmw.dll, skipped");
    }
    const int result = cleanUp(handle);
    print(L"  LMWCleanUp gives " + std::to_wstring(result));
    failures += result == LMW_OK ? 0 : 1;
    uninitialize(handle);

    for (const InstalledFile& file : kInstalledFiles) {
        const bool remains = Exists(folder + L"\\" + file.name);
        print(std::wstring(remains ? L"  remains: " : L"  removed: ") + file.name);
        if (remains == file.registered) {
            ++failures;
        }
    }
    // The user's file keeps the folder; it goes at the next restart, once it is empty.
    print(std::wstring(L"  the folder ") + (Exists(folder) ? L"remains, marked for removal at the next restart" : L"is removed"));

    // Leave the machine as the sample found it.
    DeleteFileW((folder + L"\\MyNotes.txt").c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
    return failures;
}
