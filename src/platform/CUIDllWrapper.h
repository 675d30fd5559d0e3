// The driver's user-interface module, loaded at its first use.
#pragma once

#include <windows.h>

#include "platform/LoadedModule.h"
#include "platform/UIModuleContract.h"

// CallFunction's answer when the module cannot be loaded or lacks its entry.
constexpr int kUIModuleUnavailable = 999;

class CUIDllWrapper {
public:
    static constexpr size_t kIniPathCapacity = 260;

    CUIDllWrapper() = default;
    virtual ~CUIDllWrapper() = default;
    CUIDllWrapper(const CUIDllWrapper&) = delete;
    CUIDllWrapper& operator=(const CUIDllWrapper&) = delete;

    // Keeps a path of at most 259 characters. A longer one is refused with E_FAIL rather
    // than cut, since a cut path names another file; Load then fails with E_FAIL.
    HRESULT SetIniFilePath(const wchar_t* path);
    const wchar_t* IniFilePath() const { return iniFilePath_; }

    // Loads the module named by the INI key "UIModuleI64" from the INI file's folder.
    // A module without the entry still counts as loaded.
    HRESULT Load();

    // Loads on first use (again after every failed load), then calls the entry.
    int CallFunction(DWORD command, void* input, void* output);

private:
    lmw::LoadedModule module_;
    DRVUIExFunc1Entry entry_ = nullptr;
    wchar_t iniFilePath_[kIniPathCapacity] = {};
    bool iniPathRefused_ = false;
    int loaded_ = 0;
};
