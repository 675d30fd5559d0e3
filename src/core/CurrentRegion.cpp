#include <string>

#include "core/CLMWrapper.h"
#include "core/RegionRecording.h"
#include "core/StoredRegion.h"
#include "platform/BoundedText.h"
#include "platform/CTimeZoneCheck.h"

int CLMWrapper::GetCurrentRegion(std::wstring& region) {
    lmw::StoredRegionReads reads;
    return lmw::DecideRegion(*this, region, reads);
}

int lmw::DecideRegion(CLMWrapper& instance, std::wstring& region, StoredRegionReads& reads) {
    if (!instance.AddOnModule) {
        return LMW_E_FAIL;
    }
    // A recorded region is the driver's own choice and is returned as stored.
    if (instance.PrinterHandle != nullptr) {
        reads.printer = ReadPrinterRegion(instance.PrinterHandle);
        if (reads.printer->readable) {
            region = reads.printer->Code();
            return LMW_OK;
        }
    }
    reads.installed = ReadInstalledRegion(*instance.AddOnModule, instance.GetDriverKeyPath());
    if (reads.installed->readable) {
        region = reads.installed->Code();
        return LMW_OK;
    }

    WORD language = 0;
    const int languageResult = instance.GetUserDefaultLangID(&language);
    if (languageResult != LMW_OK) {
        return languageResult;
    }
    wchar_t code[kRegionCapacity] = {};
    const CTimeZoneCheck timeZone;
    if (timeZone.GetRegionCode(code, language) != 1) {
        return LMW_E_FAIL;
    }
    instance.NormalizeRegion(code);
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
