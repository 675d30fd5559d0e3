#include <string>

#include "core/CLMWrapper.h"
#include "core/GeoId.h"
#include "core/OutputBuffer.h"
#include "core/QueryReads.h"
#include "platform/Results.h"
#include "platform/BoundedText.h"

namespace {
constexpr const wchar_t kInkInfo[] = L"InkInfo";
constexpr unsigned kInkIniCapacity = 64;
}  // namespace

int CLMWrapper::ReadInkInfoValue(lmw::QueryReads& reads, const wchar_t* subKey,
                                 const wchar_t* valueName, std::wstring& text) {
    if (subKey == nullptr || valueName == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        std::wstring languageKey;
        const int found = reads.LanguageKey(languageKey);
        if (found != LMW_OK) {
            return found;
        }
        const int geoId = reads.GeoId();
        if (geoId != lmw::kNoGeoId) {
            const std::wstring countrySubKey =
                std::wstring(subKey) + L"." + lmw::HexDigits(static_cast<unsigned>(geoId), 8);
            if (reads.LanguageText(countrySubKey, valueName, text) == LMW_OK) {
                return LMW_OK;
            }
        }
        return reads.LanguageText(subKey, valueName, text);
    });
}

int CLMWrapper::GetInkInfo(lmw::QueryReads& reads, const wchar_t* subKey, const wchar_t* valueName,
                           wchar_t* buffer, DWORD* size) {
    if (subKey == nullptr || valueName == nullptr || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::CatchAllResult([&] {
        std::wstring text;
        if (ReadInkInfoValue(reads, subKey, valueName, text) != LMW_OK &&
            !reads.IniText(subKey, valueName, kInkIniCapacity, text)) {
            return LMW_E_FAIL;
        }
        return lmw::WriteStringOut(text, buffer, size);
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetInkInfoForPrinter(lmw::QueryReads& reads, const wchar_t* valueName,
                                     wchar_t* buffer, DWORD* size) {
    if (valueName == nullptr || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    std::wstring section = kInkInfo;
    std::wstring printerRegionId;
    if (Mode >= LMW_MODE_PRINTER && reads.PrinterRegionId(printerRegionId) == LMW_OK) {
        section += L":" + printerRegionId;
    }
    int result = GetInkInfo(reads, section.c_str(), valueName, buffer, size);
    if (result != LMW_OK && result != LMW_E_MOREDATA) {
        result = GetInkInfo(reads, kInkInfo, valueName, buffer, size);
    }
    return result;
}

int CLMWrapper::GetInkInfo(const wchar_t* subKey, const wchar_t* valueName, wchar_t* buffer,
                           DWORD* size) {
    return lmw::CatchAllResult([&] {
        lmw::QueryReads reads(*this);
        return GetInkInfo(reads, subKey, valueName, buffer, size);
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::ReadInkInfoValue(const wchar_t* subKey, const wchar_t* valueName,
                                 std::wstring& text) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return ReadInkInfoValue(reads, subKey, valueName, text);
    });
}

int CLMWrapper::GetInkInfoForPrinter(const wchar_t* valueName, wchar_t* buffer, DWORD* size) {
    lmw::QueryReads reads(*this);
    return GetInkInfoForPrinter(reads, valueName, buffer, size);
}
