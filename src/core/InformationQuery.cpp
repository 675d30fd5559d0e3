#include <cstring>

#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "core/QueryReads.h"

namespace {

// A fixed-size answer: *size is written whether or not there is a buffer.
template <typename Value>
int AnswerValue(const Value& value, void* out, DWORD* size) {
    *size = sizeof(Value);
    if (out == nullptr) {
        return LMW_E_MOREDATA;
    }
    std::memcpy(out, &value, sizeof(Value));
    return LMW_OK;
}

}  // namespace

int CLMWrapper::GetLanguageValue(void* in, DWORD inSize, void* out, DWORD* outSize) {
    if (in == nullptr || outSize == nullptr || inSize != sizeof(DWORD)) {
        return LMW_E_INVALIDARG;
    }
    DWORD subKind = 0;
    std::memcpy(&subKind, in, sizeof(subKind));
    WORD langID = 0;
    int result = LMW_E_INVALIDARG;
    switch (subKind) {
    case LMW_LANGVALUE_INSTALLED:
        return GetInstalledLangIDs(static_cast<WORD*>(out), outSize);
    case LMW_LANGVALUE_RECORDS:
        return GetLanguageRecords(static_cast<LMWLangRecord*>(out), outSize);
    case LMW_LANGVALUE_AUTO_SWITCH:
        return AnswerValue(static_cast<int>(IsAutoLanguage() == 1 ? 1 : 0), out, outSize);
    case LMW_LANGVALUE_SELECTED:
        result = GetSelectLang(&langID);
        break;
    case LMW_LANGVALUE_CORE:
        result = GetCoreLang(&langID);
        break;
    case LMW_LANGVALUE_INSTALL_DEFAULT:
        result = GetInstallDefaultLang(&langID);
        break;
    case LMW_LANGVALUE_CURRENT:
        result = GetCurrentLanguage(&langID);
        break;
    case LMW_LANGVALUE_USER_DEFAULT:
        result = GetUserDefaultLangID(&langID);
        break;
    default:
        return LMW_E_INVALIDARG;
    }
    return result == LMW_OK ? AnswerValue(langID, out, outSize) : result;
}

int CLMWrapper::GetInformation(DWORD kind, void* in, DWORD inSize, void* out, DWORD* outSize) {
    // A query writes nothing, so the language values may be shared for all of it.
    const lmw::LanguageReadScope languageReads(*this);
    lmw::QueryReads reads(*this);
    wchar_t* text = static_cast<wchar_t*>(out);
    const auto* request = static_cast<const LMWInfoRequest*>(in);
    switch (kind) {
    case LMW_INFO_LANGUAGE_VALUE:
        return GetLanguageValue(in, inSize, out, outSize);
    case LMW_INFO_INK:
        return GetInkInfoForPrinter(reads, static_cast<const wchar_t*>(in), text, outSize);
    case LMW_INFO_URL:
        return GetURLInfo(reads, request, text, outSize);
    case LMW_INFO_WAT_FILE:
        return GetWatFilePath(reads, static_cast<const wchar_t*>(in), text, outSize);
    case LMW_INFO_STRING:
        return GetStringForRegion(reads, request, text, outSize);
    case LMW_INFO_PRINTER_REGION_ID:
        return GetPrinterRegionIdString(text, outSize);
    case LMW_INFO_CURRENT_REGION:
        return GetCurrentRegionString(text, outSize);
    default:
        return LMW_E_INVALIDKIND;
    }
}
