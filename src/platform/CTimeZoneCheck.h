// The region kind that the system's time zone suggests for the console user.
#pragma once

#include <windows.h>

#include <cstddef>

// Region kinds and the letters they are written as.
constexpr int kRegionKindUnknown = -1;  // the time zone cannot be read
constexpr int kRegionKindJ = 0;
constexpr int kRegionKindA = 1;
constexpr int kRegionKindW = 2;

constexpr size_t kTimeZoneKeyNameCapacity = 128;

// The system's zones, under HKEY_LOCAL_MACHINE.
constexpr const wchar_t kTimeZonesKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones";

struct TimeZoneRegionEntry {
    wchar_t KeyName[kTimeZoneKeyNameCapacity];
    int Kind;      // kRegionKindUnknown sends the decision to the offset rule
    WORD Flags;    // 0: any language; bit 0: only for LangID
    WORD LangID;
};

constexpr WORD kTimeZoneEntryForLanguage = 1;

class CTimeZoneCheck {
public:
    CTimeZoneCheck() = default;
    virtual ~CTimeZoneCheck() = default;

    // kRegionKindUnknown, J, A or W for the current time zone and the user's language.
    int GetRegionKind(WORD language) const;

    // Writes "J", "A" or "W" into a buffer of at least two characters and returns 1; an
    // unknown kind writes an empty text and returns 0, a null buffer returns 0.
    int GetRegionCode(wchar_t* region, WORD language) const;

    // The name of the "Time Zones" key whose "Std" value is the zone's StandardName, into
    // kTimeZoneKeyNameCapacity characters: 1, or 0 with keyName untouched.
    int FindTimeZoneKeyName(const TIME_ZONE_INFORMATION* zone, wchar_t* keyName) const {
        return FindTimeZoneKeyNameIn(kTimeZonesKeyPath, zone, keyName);
    }
    // The same search in another key laid out as "Time Zones" is.
    static int FindTimeZoneKeyNameIn(const wchar_t* timeZonesPath,
                                     const TIME_ZONE_INFORMATION* zone, wchar_t* keyName);

    // The decision for a zone already read: the table first, then the offset rule.
    static int RegionKindOf(const wchar_t* keyName, LONG bias, WORD language);
    // Whole hours east of UTC from -10 to -3 (Bias 180 to 659 minutes) are kind A.
    static int RegionKindOfOffset(LONG bias);

    // The path before version 6.0: the key name is looked up by the zone's standard name,
    // and a zone that is not found counts as offset 0.
    static int RegionKindOfZone(const TIME_ZONE_INFORMATION& zone, WORD language,
                                const wchar_t* timeZonesPath = kTimeZonesKeyPath);
};

namespace lmw {

// True from system version 6.0 on, whatever the minor version.
bool IsWindowsVistaOrGreater();

}  // namespace lmw
