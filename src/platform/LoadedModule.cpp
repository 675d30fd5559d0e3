#include "platform/LoadedModule.h"

#include <string>

#include "platform/IniFile.h"
#include "platform/PathSplit.h"

namespace lmw {

LoadedModule LoadSystemModule(const wchar_t* fileName) {
    // A full path rather than LOAD_LIBRARY_SEARCH_SYSTEM32, which older systems lack.
    try {
        const UINT needed = GetSystemDirectoryW(nullptr, 0);
        if (needed == 0) {
            return LoadedModule();
        }
        std::wstring path(needed, L'\0');
        const UINT length = GetSystemDirectoryW(&path[0], needed);
        if (length == 0 || length >= needed) {
            return LoadedModule();
        }
        path.resize(length);
        if (path.back() != L'\\') {
            path += L'\\';
        }
        path += fileName;
        return LoadedModule(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    } catch (...) {
        return LoadedModule();
    }
}

HRESULT LoadModuleNamedInIni(const wchar_t* iniPath, const wchar_t* iniKey, LoadedModule& module) {
    try {
        std::wstring fileName;
        if (!ReadIniValue(iniPath, kDriverSection, iniKey, fileName)) {
            return E_FAIL;
        }
        std::wstring drive;
        std::wstring folder;
        if (!SplitDriveAndFolder(iniPath, drive, folder)) {
            return E_FAIL;
        }
        const std::wstring location = drive + folder;
        if (!IsFullyQualified(location)) {
            return E_FAIL;
        }
        // The driver's own folder comes first for the DLLs that this one imports.
        LoadedModule loaded(LoadLibraryExW((location + fileName).c_str(), nullptr,
                                           LOAD_WITH_ALTERED_SEARCH_PATH));
        if (!loaded) {
            return E_FAIL;
        }
        module = std::move(loaded);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace lmw
