#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace {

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

// A 32-bit value of the Language key: 1, or -1 when it cannot be read.
int ReadLanguageKeyValue(lmw::LanguageReads& reads, const wchar_t* valueName, DWORD& value) {
    return reads.QueryDword(valueName, value) == ERROR_SUCCESS ? LMW_OK : LMW_E_FAIL;
}

}  // namespace

int CLMWrapper::GetCoreLang(WORD* langID) {
    lmw::LanguageReadScope scope(*this);
    lmw::LanguageReads& reads = scope.Reads();
    if (!reads.coreLang) {
        DWORD stored = 0;
        const int read = lmw::CatchAllResult(
            [&] { return ReadLanguageKeyValue(reads, L"CoreLang", stored); }, LMW_E_FAIL);
        lmw::LanguageReads::Language answer{LMW_OK, LOWORD(stored)};
        if (read != LMW_OK) {
            answer.langID = 0;
            answer.result = ReadIniLanguage(*this, L"LMCLangIDI", &answer.langID);
        }
        reads.coreLang = answer;
    }
    if (reads.coreLang->result == LMW_OK) {
        *langID = reads.coreLang->langID;
    }
    return reads.coreLang->result;
}

int CLMWrapper::GetInstallDefaultLang(WORD* langID) {
    lmw::LanguageReadScope scope(*this);
    DWORD stored = 0;
    const int read = lmw::CatchAllResult(
        [&] { return ReadLanguageKeyValue(scope.Reads(), L"InstallDefaultLang", stored); },
        LMW_E_EXCEPTION);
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
