#include <shlobj.h>

#include "core/CLMWrapper.h"
#include "core/LanguageFileNames.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"
#include "platform/FileOperations.h"
#include "platform/PinnedFolders.h"
#include "platform/UniqueHandle.h"

namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() { Close(); }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE handle_;
};

constexpr DWORD kNameCapacity = 260;

// -1 when the system does not give the folder; it is never created here.
int GetCommonAppDataFolder(std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
        return LMW_E_FAIL;
    }
    buffer[MAX_PATH - 1] = L'\0';
    path = buffer;
    return LMW_OK;
}

std::wstring QuelmFolderIn(const std::wstring& appData) {
    return appData + L"\\QUELM";
}

std::wstring LanguageFolderIn(const std::wstring& appData, const std::wstring& driverName) {
    return QuelmFolderIn(appData) + L"\\" + driverName + L"\\Language";
}

// Where the language folder must lie once every link is resolved; empty when unknown.
std::wstring ExpectedFinalPath(const std::wstring& appData, const std::wstring& driverName) {
    const std::wstring resolved = lmw::FinalPathOfFolder(appData);
    return resolved.empty() ? resolved : LanguageFolderIn(resolved, driverName);
}

}  // namespace

int CLMWrapper::GetLanguageFolder(std::wstring& path) {
    return lmw::CatchAllResult([&] {
        std::wstring appData;
        const int result = GetCommonAppDataFolder(appData);
        if (result != LMW_OK) {
            return result;
        }
        path = LanguageFolderIn(appData, DriverName);
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::CleanUp() {
    lmw::FileOperations files;
    return CleanUp(files);
}

int CLMWrapper::CleanUp(const lmw::FileOperations& files) {
    return lmw::CatchAllResult([&] {
        std::wstring appData;
        const int found = GetCommonAppDataFolder(appData);
        if (found != LMW_OK) {
            return found;
        }
        const std::wstring folder = LanguageFolderIn(appData, DriverName);
        if (files.Attributes(folder) == INVALID_FILE_ATTRIBUTES) {
            return LMW_OK;
        }
        // The spooler's rights must never follow a planted link out of the folder.
        const std::wstring quelm = QuelmFolderIn(appData);
        const std::wstring folderFinalPath = ExpectedFinalPath(appData, DriverName);
        lmw::PinnedFolders pins(files);
        if (!pins.Pin({quelm, quelm + L"\\" + DriverName, folder}, folderFinalPath)) {
            return LMW_E_FAIL;
        }
        std::wstring uninstallPath;
        if (GetUninstallKeyPath(uninstallPath) != LMW_OK) {
            return LMW_E_EXCEPTION;
        }
        if (!AddOnModule) {
            SweepLanguageFolder(folder, folderFinalPath, files, &pins);
            return LMW_OK;
        }
        // Deleting the values needs KEY_SET_VALUE. A key that grants reading alone still
        // names the files to delete; their values then stay.
        lmw::AddOnKey uninstallKey(*AddOnModule);
        if (uninstallKey.Open(uninstallPath.c_str(), KEY_READ | KEY_SET_VALUE) != ERROR_SUCCESS &&
            uninstallKey.Open(uninstallPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
            SweepLanguageFolder(folder, folderFinalPath, files, &pins);
            return LMW_OK;
        }
        DeleteRegisteredFiles(uninstallKey.get(), folder, folderFinalPath, files);
        pins.Release();
        if (!files.RemoveFolder(folder)) {
            files.MarkForDeletionAtRestart(folder, folderFinalPath, lmw::MarkedEntry::FileOrFolder);
        }
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

void CLMWrapper::DeleteRegisteredFiles(HKEY uninstallKey, const std::wstring& folder,
                                       const std::wstring& folderFinalPath,
                                       const lmw::FileOperations& files) {
    for (DWORD index = 0;;) {
        wchar_t name[kNameCapacity] = {};
        DWORD nameSize = kNameCapacity;
        const LONG enumerated = AddOnModule->EnumValue(uninstallKey, index, name, &nameSize);
        if (enumerated == ERROR_MORE_DATA) {
            // Longer than any file name can be; the values after it still count.
            ++index;
            continue;
        }
        if (enumerated != ERROR_SUCCESS) {
            return;
        }
        name[kNameCapacity - 1] = L'\0';
        const std::wstring valueName(name);
        // A name with a null inside would be acted on as a shorter one.
        const std::wstring entry = (valueName.size() == nameSize && lmw::IsPlainFileName(valueName))
                                       ? lmw::EntryNameIn(folder, valueName)
                                       : std::wstring();
        const std::wstring path = folder + L"\\" + entry;
        if (entry.empty() || files.Attributes(path) == INVALID_FILE_ATTRIBUTES) {
            ++index;
            continue;
        }
        // A file that stays without being marked keeps its record. A link that leads out
        // of the folder is not marked either: the restart would follow it.
        const std::wstring finalPath = folderFinalPath + L"\\" + entry;
        const lmw::Removal removal = files.RemoveFile(path, finalPath);
        if (removal == lmw::Removal::LeadsElsewhere ||
            (removal == lmw::Removal::Failed &&
             !files.MarkForDeletionAtRestart(path, finalPath, lmw::MarkedEntry::File))) {
            ++index;
            continue;
        }
        if (AddOnModule->DeleteValue(uninstallKey, name) != ERROR_SUCCESS) {
            ++index;
        }
    }
}

int CLMWrapper::DeleteLanguageFiles(const std::wstring& folder) {
    lmw::FileOperations files;
    return DeleteLanguageFiles(folder, files);
}

int CLMWrapper::DeleteLanguageFiles(const std::wstring& folder, const lmw::FileOperations& files) {
    if (Initialized != 1) {
        return LMW_E_FAIL;
    }
    try {
        return SweepLanguageFolder(folder, lmw::FinalPathOfFolder(folder), files, nullptr);
    } catch (...) {
        return LMW_OK;
    }
}

int CLMWrapper::SweepLanguageFolder(const std::wstring& folder, const std::wstring& folderFinalPath,
                                    const lmw::FileOperations& files, lmw::PinnedFolders* pins) {
    if (Initialized != 1) {
        return LMW_E_FAIL;
    }
    try {
        WIN32_FIND_DATAW entry{};
        FindHandle find(FindFirstFileW((folder + L"\\*.*").c_str(), &entry));
        if (find) {
            do {
                entry.cFileName[MAX_PATH - 1] = L'\0';
                const std::wstring name(entry.cFileName);
                if (lmw::IsPlainFileName(name) && lmw::IsLanguageFileName(name)) {
                    files.RemoveFile(folder + L"\\" + name, folderFinalPath + L"\\" + name);
                }
            } while (FindNextFileW(find.get(), &entry));
        }
        find.Close();
        if (pins != nullptr) {
            pins->Release();
        }
        files.RemoveFolder(folder);
    } catch (...) {
        // Whatever was deleted stays deleted; the sweep never fails the clean-up.
    }
    return LMW_OK;
}
