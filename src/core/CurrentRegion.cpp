#include <string>

#include "core/CLMWrapper.h"
#include "core/StoredRegion.h"
#include "platform/BoundedText.h"
#include "platform/CTimeZoneCheck.h"

int CLMWrapper::GetCurrentRegion(std::wstring& region) {
    if (!AddOnModule) {
        return LMW_E_FAIL;
    }
    // A recorded region is the driver's own choice and is returned as stored.
    std::wstring stored;
    if (PrinterHandle != nullptr && lmw::ReadPrinterRegion(PrinterHandle, stored)) {
        region = std::move(stored);
        return LMW_OK;
    }
    if (lmw::ReadInstalledRegion(*AddOnModule, GetDriverKeyPath(), stored)) {
        region = std::move(stored);
        return LMW_OK;
    }

    WORD language = 0;
    const int languageResult = GetUserDefaultLangID(&language);
    if (languageResult != LMW_OK) {
        return languageResult;
    }
    wchar_t code[kRegionCapacity] = {};
    const CTimeZoneCheck timeZone;
    if (timeZone.GetRegionCode(code, language) != 1) {
        return LMW_E_FAIL;
    }
    NormalizeRegion(code);
    region = lmw::TextOf(code);
    return LMW_OK;
}

int CLMWrapper::GetRegionFromTimeZone(wchar_t* region) {
    WORD language = 0;
    const int languageResult = GetUserDefaultLangID(&language);
    if (languageResult != LMW_OK) {
        return languageResult;
    }
    const CTimeZoneCheck timeZone;
    const int produced = timeZone.GetRegionCode(region, language);
    NormalizeRegion(region);
    return produced == 1 ? LMW_OK : LMW_E_FAIL;
}
