#include "platform/CTimeZoneCheck.h"

#include <cwchar>
#include <string>

#include "platform/BoundedText.h"
#include "platform/LoadedModule.h"
#include "platform/SystemKey.h"

namespace {

constexpr TimeZoneRegionEntry kTimeZoneRegions[] = {
    {L"Tokyo Standard Time", kRegionKindJ, 0, 0},
    {L"Greenland Standard Time", kRegionKindW, 0, 0},
    {L"West Pacific Standard Time", kRegionKindA, kTimeZoneEntryForLanguage, 0x0409},
    {L"Samoa Standard Time", kRegionKindA, kTimeZoneEntryForLanguage, 0x0409},
};

constexpr size_t kSubKeyNameCapacity = 260;
constexpr size_t kSubKeyPathLimit = 259;
constexpr size_t kStandardNameCapacity = 32;

using GetDynamicTimeZoneInformationEntry = DWORD(WINAPI*)(PDYNAMIC_TIME_ZONE_INFORMATION);

// Exact and case-sensitive, by code units, within the table's field.
bool IsEntryFor(const TimeZoneRegionEntry& entry, const wchar_t* keyName) {
    return wcsncmp(entry.KeyName, keyName, kTimeZoneKeyNameCapacity) == 0;
}

}  // namespace

int CTimeZoneCheck::RegionKindOfOffset(LONG bias) {
    const LONG hoursEast = bias / -60;
    return (hoursEast >= -10 && hoursEast <= -3) ? kRegionKindA : kRegionKindW;
}

int CTimeZoneCheck::RegionKindOf(const wchar_t* keyName, LONG bias, WORD language) {
    if (keyName != nullptr && keyName[0] != L'\0') {
        for (const TimeZoneRegionEntry& entry : kTimeZoneRegions) {
            if (!IsEntryFor(entry, keyName)) {
                continue;
            }
            if (entry.Flags != 0 && (entry.Flags & kTimeZoneEntryForLanguage) == 0) {
                break;
            }
            if (entry.Flags != 0 && entry.LangID != language) {
                continue;
            }
            if (entry.Kind != kRegionKindUnknown) {
                return entry.Kind;
            }
            break;
        }
    }
    return RegionKindOfOffset(bias);
}

int CTimeZoneCheck::RegionKindOfZone(const TIME_ZONE_INFORMATION& zone, WORD language,
                                     const wchar_t* timeZonesPath) {
    wchar_t keyName[kTimeZoneKeyNameCapacity] = {};
    const LONG bias = FindTimeZoneKeyNameIn(timeZonesPath, &zone, keyName) == 1 ? zone.Bias : 0;
    return RegionKindOf(keyName, bias, language);
}

int CTimeZoneCheck::GetRegionKind(WORD language) const {
    if (lmw::IsWindowsVistaOrGreater()) {
        const lmw::LoadedModule kernel = lmw::LoadSystemModule(L"KERNEL32.DLL");
        if (!kernel) {
            return kRegionKindUnknown;
        }
        const auto getZone =
            kernel.Resolve<GetDynamicTimeZoneInformationEntry>("GetDynamicTimeZoneInformation");
        if (getZone == nullptr) {
            return kRegionKindUnknown;
        }
        DYNAMIC_TIME_ZONE_INFORMATION zone{};
        if (getZone(&zone) == TIME_ZONE_ID_INVALID) {
            return kRegionKindUnknown;
        }
        wchar_t keyName[kTimeZoneKeyNameCapacity] = {};
        wmemcpy(keyName, zone.TimeZoneKeyName, kTimeZoneKeyNameCapacity - 1);
        return RegionKindOf(keyName, zone.Bias, language);
    }
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return kRegionKindUnknown;
    }
    return RegionKindOfZone(zone, language);
}

int CTimeZoneCheck::GetRegionCode(wchar_t* region, WORD language) const {
    if (region == nullptr) {
        return 0;
    }
    switch (GetRegionKind(language)) {
    case kRegionKindJ:
        region[0] = L'J';
        break;
    case kRegionKindA:
        region[0] = L'A';
        break;
    case kRegionKindW:
        region[0] = L'W';
        break;
    default:
        region[0] = L'\0';
        return 0;
    }
    region[1] = L'\0';
    return 1;
}

int CTimeZoneCheck::FindTimeZoneKeyNameIn(const wchar_t* timeZonesPath,
                                          const TIME_ZONE_INFORMATION* zone, wchar_t* keyName) {
    if (timeZonesPath == nullptr || zone == nullptr || keyName == nullptr) {
        return 0;
    }
    lmw::SystemKey zones;
    if (zones.Open(HKEY_LOCAL_MACHINE, timeZonesPath, KEY_READ) != ERROR_SUCCESS) {
        return 0;
    }
    const std::wstring standardName = lmw::TextOf(zone->StandardName);
    for (DWORD index = 0;; ++index) {
        wchar_t name[kSubKeyNameCapacity] = {};
        DWORD nameSize = kSubKeyNameCapacity;
        if (RegEnumKeyExW(zones.get(), index, name, &nameSize, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            return 0;
        }
        name[kSubKeyNameCapacity - 1] = L'\0';
        const std::wstring subKeyName = lmw::TextOf(name);
        const std::wstring path =
            (std::wstring(timeZonesPath) + L"\\" + subKeyName).substr(0, kSubKeyPathLimit);
        lmw::SystemKey zoneKey;
        if (zoneKey.Open(HKEY_LOCAL_MACHINE, path.c_str(), KEY_READ) != ERROR_SUCCESS) {
            continue;
        }
        wchar_t standard[kStandardNameCapacity] = {};
        DWORD bytes = sizeof(standard);
        const LONG read = RegQueryValueExW(zoneKey.get(), L"Std", nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(standard), &bytes);
        // A "Std" of 32 characters without terminator is taken as those 32 characters.
        if (read == ERROR_SUCCESS &&
            lstrcmpW(lmw::TextOf(standard).c_str(), standardName.c_str()) == 0) {
            lmw::BoundedCopy(keyName, kTimeZoneKeyNameCapacity, subKeyName);
            return 1;
        }
    }
}

namespace lmw {

bool IsWindowsVistaOrGreater() {
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    version.dwMajorVersion = 6;
    const DWORDLONG condition = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&version, VER_MAJORVERSION, condition) != FALSE;
}

}  // namespace lmw
