#include "core/CLMWrapper.h"
#include "core/Results.h"
#include "platform/AddOnKey.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace {

// A 32-bit value of the Language key: 1, or -1 when it cannot be read.
int ReadLanguageKeyValue(const CLMWrapper& instance, const wchar_t* valueName, DWORD& value) {
    if (!instance.AddOnModule) {
        return LMW_E_FAIL;
    }
    std::wstring path;
    if (instance.GetLanguageKeyPath(path) != LMW_OK) {
        return LMW_E_FAIL;
    }
    lmw::AddOnKey key(*instance.AddOnModule);
    if (key.Open(path.c_str(), KEY_READ) != ERROR_SUCCESS ||
        key.QueryDword(valueName, value) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    return LMW_OK;
}

// A language identifier held as hexadecimal text in the driver's INI section: 1 or -1.
int ReadIniLanguage(const CLMWrapper& instance, const wchar_t* iniKey, WORD* langID) {
    return lmw::CatchAllResult([&] {
        std::wstring text;
        if (!lmw::ReadIniValue(instance.IniFilePath.c_str(), lmw::kDriverSection, iniKey, text)) {
            return LMW_E_FAIL;
        }
        *langID = lmw::LowWordOf(lmw::ParseHexNumber(text));
        return LMW_OK;
    }, LMW_E_FAIL);
}

}  // namespace

int CLMWrapper::GetCoreLang(WORD* langID) {
    DWORD stored = 0;
    const int read = lmw::CatchAllResult(
        [&] { return ReadLanguageKeyValue(*this, L"CoreLang", stored); }, LMW_E_FAIL);
    if (read == LMW_OK) {
        *langID = LOWORD(stored);
        return LMW_OK;
    }
    return ReadIniLanguage(*this, L"LMCLangIDI", langID);
}

int CLMWrapper::GetInstallDefaultLang(WORD* langID) {
    DWORD stored = 0;
    const int read = lmw::CatchAllResult(
        [&] { return ReadLanguageKeyValue(*this, L"InstallDefaultLang", stored); }, LMW_E_EXCEPTION);
    if (read == LMW_OK) {
        *langID = LOWORD(stored);
    }
    return read;
}

int CLMWrapper::IsAutoLanguage() {
    return lmw::CatchAllResult([&] {
        std::wstring text;
        return lmw::ReadIniValue(IniFilePath.c_str(), lmw::kDriverSection, L"LMCAuto", text) &&
                       lmw::ParseDecimalNumber(text) == 1
                   ? 1
                   : 0;
    }, 0);
}

int CLMWrapper::GetAutoFallbackLang(WORD* langID) {
    return ReadIniLanguage(*this, L"LMCLangID2I", langID);
}
