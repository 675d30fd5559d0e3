#include <string>

#include "core/CLMWrapper.h"
#include "core/OutputBuffer.h"
#include "core/QueryReads.h"
#include "platform/Results.h"
#include "platform/IniFile.h"

namespace {

bool IsCompleteRequest(const LMWInfoRequest* request) {
    return request != nullptr && request->KeyName != nullptr && request->ValueName != nullptr;
}

bool EndsSearch(int result) {
    return result == LMW_OK || result == LMW_E_MOREDATA;
}

}  // namespace

int CLMWrapper::ReadLanguageString(lmw::QueryReads& reads, const wchar_t* section,
                                   const wchar_t* key, std::wstring& text) {
    if (section == nullptr || key == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] { return reads.LanguageText(section, key, text); });
}

int CLMWrapper::GetLanguageString(lmw::QueryReads& reads, const wchar_t* section,
                                  const wchar_t* key, wchar_t* buffer, DWORD* size) {
    if (section == nullptr || key == nullptr || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        std::wstring text;
        if (ReadLanguageString(reads, section, key, text) != LMW_OK &&
            !reads.IniText(section, key, lmw::kIniValueCapacity, text)) {
            return LMW_E_FAIL;
        }
        return lmw::WriteStringOut(text, buffer, size);
    });
}

int CLMWrapper::GetStringForRegion(lmw::QueryReads& reads, const LMWInfoRequest* request,
                                   wchar_t* buffer, DWORD* size) {
    if (!IsCompleteRequest(request) || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    std::wstring section = request->KeyName;
    std::wstring region;
    if (reads.CurrentRegion(region) == LMW_OK) {
        section += L":" + region;
    }
    const int result = GetLanguageString(reads, section.c_str(), request->ValueName, buffer, size);
    if (EndsSearch(result)) {
        return result;
    }
    return GetStringForPrinterRegion(reads, request, buffer, size);
}

int CLMWrapper::GetStringForPrinterRegion(lmw::QueryReads& reads, const LMWInfoRequest* request,
                                          wchar_t* buffer, DWORD* size) {
    if (!IsCompleteRequest(request) || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    std::wstring section = request->KeyName;
    std::wstring printerRegionId;
    if (Mode >= LMW_MODE_PRINTER && reads.PrinterRegionId(printerRegionId) == LMW_OK) {
        section += L":" + printerRegionId;
    }
    const int result = GetLanguageString(reads, section.c_str(), request->ValueName, buffer, size);
    if (EndsSearch(result)) {
        return result;
    }
    return GetLanguageString(reads, request->KeyName, request->ValueName, buffer, size);
}

int CLMWrapper::ReadLanguageString(const wchar_t* section, const wchar_t* key, std::wstring& text) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return ReadLanguageString(reads, section, key, text);
    });
}

int CLMWrapper::GetLanguageString(const wchar_t* section, const wchar_t* key, wchar_t* buffer,
                                  DWORD* size) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return GetLanguageString(reads, section, key, buffer, size);
    });
}

int CLMWrapper::GetStringForRegion(const LMWInfoRequest* request, wchar_t* buffer, DWORD* size) {
    lmw::QueryReads reads(*this);
    return GetStringForRegion(reads, request, buffer, size);
}

int CLMWrapper::GetStringForPrinterRegion(const LMWInfoRequest* request, wchar_t* buffer,
                                          DWORD* size) {
    lmw::QueryReads reads(*this);
    return GetStringForPrinterRegion(reads, request, buffer, size);
}
