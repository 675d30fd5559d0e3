#include "platform/LoadedModule.h"

#include <string>

#include "platform/IniFile.h"
#include "platform/PathSplit.h"

namespace lmw {

LoadedModule LoadSystemModule(const wchar_t* fileName) {
    return LoadedModule(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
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
