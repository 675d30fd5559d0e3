#include <cwchar>

#include "core/CLMWrapper.h"
#include "core/LanguageFileNames.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "platform/WindowsVersion.h"

namespace {

bool IsReservedDeviceName(const std::wstring& name) {
    // A device name stays one with an extension or blanks after it: "nul.txt", "CON .a".
    std::wstring base = lmw::AsciiUpperCase(name.substr(0, name.find(L'.')));
    base.erase(base.find_last_not_of(L' ') + 1);
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL") {
        return true;
    }
    if (base.size() != 4 || (base.compare(0, 3, L"COM") != 0 && base.compare(0, 3, L"LPT") != 0)) {
        return false;
    }
    const wchar_t digit = base[3];
    // Windows also reserves the superscript digits one to three.
    return (digit >= L'1' && digit <= L'9') || digit == L'\x00B9' || digit == L'\x00B2' ||
           digit == L'\x00B3';
}

// The driver name becomes part of registry key paths and of the language folder that
// clean-up deletes files in, so it must name exactly one folder of its own. Windows drops
// trailing dots and blanks from a path's elements, so "abc." would share the folder of
// "abc" while keeping registry keys apart.
bool IsUsableDriverName(const wchar_t* name) {
    const std::wstring text(name);
    if (!lmw::IsPlainFileName(text)) {
        return false;
    }
    if (text.back() == L'.' || text.back() == L' ') {
        return false;
    }
    for (const wchar_t c : text) {
        if (c < 32 || std::wcschr(L"<>\"|?*", c) != nullptr) {
            return false;
        }
    }
    return !IsReservedDeviceName(text);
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
