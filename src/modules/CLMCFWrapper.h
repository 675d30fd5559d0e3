// The driver's installed language modules, as listed in its INI file, and the reading of
// their definitions into the string tree.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "modules/StringTree.h"

class CLMCFWrapper {
public:
    CLMCFWrapper() = default;
    virtual ~CLMCFWrapper() = default;
    CLMCFWrapper(const CLMCFWrapper&) = delete;
    CLMCFWrapper& operator=(const CLMCFWrapper&) = delete;

    // Appends one path per comma-separated piece of the INI key LMCModuleI, each the INI
    // file's drive and folder followed by the piece as it stands. E_FAIL when the key is
    // missing or the INI path does not split; E_UNEXPECTED on any exception.
    HRESULT Init(const wchar_t* iniFilePath);

    // Appends every module's definition (or its folder's fallback definition) under
    // `root`, in module order. The result is that of the last module alone.
    HRESULT ReadInformation(StringComponent* root, int notRegShortcut);

    std::vector<std::wstring> ModulePaths;
};
