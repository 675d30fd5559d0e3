#include "core/CLMWrapper.h"
#include "core/LanguageFileNames.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "platform/WindowsVersion.h"

int CLMWrapper::Initialize(const LMWInitParam* param) {
    if (param == nullptr || param->DriverName == nullptr || param->IniFilePath == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        // The driver name is one element of registry and folder paths. A name that
        // Windows would shorten ("abc.") is accepted: its keys are its own, and clean-up
        // refuses a folder that does not resolve to where that name's folder lies.
        if (!lmw::IsPlainFileName(param->DriverName)) {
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
