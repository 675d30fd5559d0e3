#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "core/Results.h"
#include "platform/WindowsVersion.h"

namespace {

// The driver name becomes part of registry key paths and of the language folder that
// clean-up deletes files in, so it must name one element of a path: not empty, not only
// dots, and without separators or a drive.
bool IsUsableDriverName(const wchar_t* name) {
    const std::wstring text(name);
    if (text.find_first_not_of(L'.') == std::wstring::npos) {
        return false;
    }
    return text.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace

int CLMWrapper::Initialize(const LMWInitParam* param) {
    if (param == nullptr || param->DriverName == nullptr || param->IniFilePath == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        if (!IsUsableDriverName(param->DriverName)) {
            return LMW_E_INVALIDARG;
        }
        // Each wrapper is owned before it loads, so a failed load is released with the
        // instance.
        AddOnModule = std::make_unique<CPXDMWrapper>();
        HRESULT hr = AddOnModule->Load(param->IniFilePath);
        if (FAILED(hr)) {
            return lmw::ToResultCode(hr);
        }
        ModuleList = std::make_unique<CLMCFWrapper>();
        hr = ModuleList->Init(param->IniFilePath);
        if (FAILED(hr)) {
            return lmw::ToResultCode(hr);
        }
        if (lmw::IsWindowsXPOrGreater()) {
            TSAPI = std::make_unique<TSAPIWrapper>();
            hr = TSAPI->Load();
            if (FAILED(hr)) {
                return lmw::ToResultCode(hr);
            }
        }
        DriverName = param->DriverName;
        IniFilePath = param->IniFilePath;

        lmw::LanguageReadScope scope(*this);
        int found = 0;
        WORD language = LMW_LANGID_NONE;
        if (ResolveLanguage(param->WantedLangID, &found, &language) == LMW_OK && found == 1) {
            InstanceLangID = language;
        } else if (GetCurrentLanguage(&language) == LMW_OK) {
            InstanceLangID = language;
        }
        return LMW_OK;
    });
}

int CLMWrapper::InitializeUIModule(const LMWInitParam* param) {
    if (param == nullptr || param->PrinterName == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        // The module itself is loaded when the printer region identifier is first asked.
        UIModule = std::make_unique<CUIDllWrapper>();
        // A path the wrapper refuses leaves the module unavailable, not the set-up failed.
        UIModule->SetIniFilePath(param->IniFilePath);
        PrinterName = param->PrinterName;
        PrinterHandle = param->PrinterHandle;
        Flags = param->Flags;
        return LMW_OK;
    });
}

int CLMWrapper::InitializeMode1(const LMWInitParam* param) {
    if (param == nullptr) {
        return LMW_E_INVALIDARG;
    }
    Mode = LMW_MODE_DRIVER;
    const int result = Initialize(param);
    if (result == LMW_OK) {
        Initialized = 1;
    }
    return result;
}

int CLMWrapper::InitializeMode2(const LMWInitParam* param) {
    if (param == nullptr) {
        return LMW_E_INVALIDARG;
    }
    Mode = LMW_MODE_PRINTER;
    int result = Initialize(param);
    if (result == LMW_OK) {
        result = InitializeUIModule(param);
    }
    if (result == LMW_OK) {
        Initialized = 1;
    }
    return result;
}
