#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/BoundedText.h"
#include "platform/CTimeZoneCheck.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"
#include "support/TestRegistry.h"

namespace {

constexpr WORD kEnglishUS = 0x0409;
constexpr WORD kEnglishUK = 0x0809;
constexpr WORD kJapanese = 0x0411;

struct KindCase {
    const char* what;
    const wchar_t* keyName;
    LONG bias;
    WORD language;
    int expected;
};

class RegionKindOf : public testing::TestWithParam<KindCase> {};

TEST_P(RegionKindOf, DecidesByTheTableThenTheOffset) {
    const KindCase& c = GetParam();
    EXPECT_EQ(c.expected, CTimeZoneCheck::RegionKindOf(c.keyName, c.bias, c.language));
}

INSTANTIATE_TEST_SUITE_P(Table, RegionKindOf, testing::Values(
    KindCase{"TokyoForAnyLanguage", L"Tokyo Standard Time", -540, kEnglishUS, kRegionKindJ},
    KindCase{"TokyoWhateverTheBias", L"Tokyo Standard Time", 300, kJapanese, kRegionKindJ},
    KindCase{"GreenlandOverridesTheOffset", L"Greenland Standard Time", 180, kEnglishUS,
             kRegionKindW},
    KindCase{"WestPacificForUSEnglish", L"West Pacific Standard Time", -600, kEnglishUS,
             kRegionKindA},
    KindCase{"WestPacificForUKEnglish", L"West Pacific Standard Time", -600, kEnglishUK,
             kRegionKindW},
    KindCase{"WestPacificComparesAll16Bits", L"West Pacific Standard Time", -600, 0x1409,
             kRegionKindW},
    KindCase{"WestPacificOtherLanguageFallsToTheOffset", L"West Pacific Standard Time", 300,
             kJapanese, kRegionKindA},
    KindCase{"SamoaForUSEnglish", L"Samoa Standard Time", -780, kEnglishUS, kRegionKindA},
    KindCase{"SamoaForJapanese", L"Samoa Standard Time", -780, kJapanese, kRegionKindW},
    KindCase{"KeyNameCaseCounts", L"tokyo standard time", 300, kJapanese, kRegionKindA},
    KindCase{"KeyNameIgnorablesCount", L"Tokyo Standard\u00ADTime", 300, kJapanese, kRegionKindA},
    KindCase{"KeyNameBlankCounts", L"Tokyo Standard Time ", 300, kJapanese, kRegionKindA},
    KindCase{"EmptyKeyNameUsesTheOffset", L"", 300, kJapanese, kRegionKindA}),
    lmwtest::CaseName());

INSTANTIATE_TEST_SUITE_P(Offset, RegionKindOf, testing::Values(
    KindCase{"Bias179", L"Other Standard Time", 179, kEnglishUS, kRegionKindW},
    KindCase{"Bias180", L"Other Standard Time", 180, kEnglishUS, kRegionKindA},
    KindCase{"Bias210", L"Other Standard Time", 210, kEnglishUS, kRegionKindA},
    KindCase{"Bias659", L"Other Standard Time", 659, kEnglishUS, kRegionKindA},
    KindCase{"Bias660", L"Other Standard Time", 660, kEnglishUS, kRegionKindW},
    KindCase{"BiasMinus540", L"Other Standard Time", -540, kEnglishUS, kRegionKindW},
    KindCase{"BiasMinus180", L"Other Standard Time", -180, kEnglishUS, kRegionKindW},
    KindCase{"Bias0", L"Other Standard Time", 0, kEnglishUS, kRegionKindW}),
    lmwtest::CaseName());

TEST(CTimeZoneCheck, GetRegionCodeRefusesANullBuffer) {
    const CTimeZoneCheck check;
    EXPECT_EQ(0, check.GetRegionCode(nullptr, kEnglishUS));
}

TEST(CTimeZoneCheck, TheDefaultSystemIsVersion6OrLater) {
    EXPECT_TRUE(lmw::IsWindowsVistaOrGreater());
}

// A key of the test's own laid out as the system's "Time Zones" key, so that no other
// process sees the zones a test adds.
class TimeZoneKeys : public testing::Test {
protected:
    std::wstring root = L"Software\\QUELM-tests\\" + lmwtest::UniqueTestName();
    std::wstring zonesPath = root + L"\\Time Zones";

    ~TimeZoneKeys() override { lmwtest::DeleteTree(root); }

    void AddZone(const std::wstring& name, DWORD type, const void* std, DWORD bytes) const {
        lmwtest::SetValue(zonesPath + L"\\" + name, L"Std", type, std, bytes);
    }
    void AddZone(const std::wstring& name, const std::wstring& std) const {
        AddZone(name, REG_SZ, std.c_str(), static_cast<DWORD>((std.size() + 1) * sizeof(wchar_t)));
    }

    static TIME_ZONE_INFORMATION ZoneNamed(const std::wstring& standardName, LONG bias = 0) {
        TIME_ZONE_INFORMATION zone{};
        zone.Bias = bias;
        standardName.copy(zone.StandardName, 32);
        return zone;
    }

    // The key name found, or what the buffer held before when nothing was written.
    static std::wstring Find(const wchar_t* path, const TIME_ZONE_INFORMATION& zone, int& result) {
        wchar_t keyName[kTimeZoneKeyNameCapacity];
        wmemset(keyName, L'#', kTimeZoneKeyNameCapacity);
        keyName[kTimeZoneKeyNameCapacity - 1] = L'\0';
        result = CTimeZoneCheck::FindTimeZoneKeyNameIn(path, &zone, keyName);
        return lmw::TextOf(keyName);
    }
    std::wstring Find(const TIME_ZONE_INFORMATION& zone, int& result) const {
        return Find(zonesPath.c_str(), zone, result);
    }
};

const std::wstring kUntouched(kTimeZoneKeyNameCapacity - 1, L'#');

TEST_F(TimeZoneKeys, FindsTheKeyByItsStandardName) {
    AddZone(L"Alpha Zone", L"Alpha Time");
    lmwtest::CreateKey(zonesPath + L"\\Beta Zone");  // no "Std" at all
    AddZone(L"Gamma Zone", L"Gamma Time");
    int result = 0;
    EXPECT_EQ(L"Gamma Zone", Find(ZoneNamed(L"Gamma Time"), result));
    EXPECT_EQ(1, result);
}

TEST_F(TimeZoneKeys, FindsASystemZone) {
    int result = 0;
    const CTimeZoneCheck check;
    wchar_t keyName[kTimeZoneKeyNameCapacity] = {};
    const TIME_ZONE_INFORMATION zone = ZoneNamed(L"Tokyo Standard Time");
    EXPECT_EQ(1, check.FindTimeZoneKeyName(&zone, keyName));
    EXPECT_STREQ(L"Tokyo Standard Time", keyName);
    EXPECT_EQ(L"Tokyo Standard Time", Find(kTimeZonesKeyPath, zone, result));
}

TEST_F(TimeZoneKeys, AnUnknownStandardNameLeavesTheKeyNameUntouched) {
    AddZone(L"Alpha Zone", L"Alpha Time");
    int result = 1;
    EXPECT_EQ(kUntouched, Find(ZoneNamed(L"Alpha"), result));
    EXPECT_EQ(0, result);
}

TEST_F(TimeZoneKeys, AMissingTimeZonesKeyFindsNothing) {
    int result = 1;
    EXPECT_EQ(kUntouched, Find(ZoneNamed(L"Alpha Time"), result));
    EXPECT_EQ(0, result);
}

TEST_F(TimeZoneKeys, RefusesNullArguments) {
    const CTimeZoneCheck check;
    wchar_t keyName[kTimeZoneKeyNameCapacity] = {};
    const TIME_ZONE_INFORMATION zone = ZoneNamed(L"Tokyo Standard Time");
    EXPECT_EQ(0, check.FindTimeZoneKeyName(nullptr, keyName));
    EXPECT_EQ(0, check.FindTimeZoneKeyName(&zone, nullptr));
}

TEST_F(TimeZoneKeys, AStandardNameOf32CharactersWithoutTerminatorsMatches) {
    // Both the zone's name and the stored "Std" fill their 32 characters completely. The
    // value is binary: Wine reads a string value without terminator only into a buffer
    // with room for one, and the type is not looked at.
    const std::wstring std32(32, L'x');
    AddZone(L"Alpha Zone", REG_BINARY, std32.data(), 64);
    int result = 0;
    EXPECT_EQ(L"Alpha Zone", Find(ZoneNamed(std32), result));
    EXPECT_EQ(1, result);
}

TEST_F(TimeZoneKeys, AStandardNameLongerThan32CharactersIsNotRead) {
    const std::wstring std32(32, L'x');
    AddZone(L"Alpha Zone", std32 + L"yyyy");
    int result = 1;
    Find(ZoneNamed(std32), result);
    EXPECT_EQ(0, result);
}

TEST_F(TimeZoneKeys, KeepsTheFirst127CharactersOfALongKeyName) {
    const std::wstring longName = L"Alpha" + std::wstring(145, L'z');
    AddZone(longName, L"Alpha Time");
    int result = 0;
    EXPECT_EQ(longName.substr(0, 127), Find(ZoneNamed(L"Alpha Time"), result));
    EXPECT_EQ(1, result);
}

struct ZoneCase {
    const char* what;
    const wchar_t* standardName;
    LONG bias;
    WORD language;
    int expected;
};

// The path before version 6.0, over the test's zones and two of the table's.
class RegionKindOfZone : public TimeZoneKeys, public testing::WithParamInterface<ZoneCase> {};

TEST_P(RegionKindOfZone, UsesTheBiasOnlyOfAZoneItFinds) {
    const ZoneCase& c = GetParam();
    AddZone(L"Alpha Zone", L"Alpha Time");
    AddZone(L"Tokyo Standard Time", L"Tokyo Time");
    AddZone(L"Samoa Standard Time", L"Samoa Time");
    EXPECT_EQ(c.expected, CTimeZoneCheck::RegionKindOfZone(ZoneNamed(c.standardName, c.bias),
                                                           c.language, zonesPath.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionKindOfZone, testing::Values(
    ZoneCase{"TableZone", L"Tokyo Time", -540, kEnglishUS, kRegionKindJ},
    ZoneCase{"TableZoneWithItsLanguage", L"Samoa Time", -780, kEnglishUS, kRegionKindA},
    ZoneCase{"TableZoneWithAnotherLanguage", L"Samoa Time", -780, kJapanese, kRegionKindW},
    ZoneCase{"FoundZoneUsesItsBias", L"Alpha Time", 300, kEnglishUS, kRegionKindA},
    ZoneCase{"UnfoundZoneCountsAsOffset0", L"Other Time", 300, kEnglishUS, kRegionKindW},
    ZoneCase{"UnfoundZoneIgnoresAnyBias", L"Other Time", 600, kEnglishUS, kRegionKindW},
    ZoneCase{"KeyNameIsNotTheStandardName", L"Tokyo Standard Time", 300, kEnglishUS,
             kRegionKindW}),
    lmwtest::CaseName());

// The real time zone of the process, set through TZ by the test registration, which runs
// UnderRealTimeZone once for every zone below. Bias-only zones give exact biases.
struct RealZoneCase {
    const wchar_t* tz;
    const wchar_t* forUSEnglish;
    const wchar_t* forJapanese;
};

const RealZoneCase kRealZones[] = {
    {L"Asia/Tokyo", L"J", L"J"},
    {L"Pacific/Apia", L"A", L"W"},    // Samoa Standard Time
    {L"<-0259>2:59", L"W", L"W"},     // bias 179, no key name
    {L"<-03>3", L"A", L"A"},          // bias 180 (Argentina)
    {L"<-1059>10:59", L"A", L"A"},    // bias 659, no key name
    {L"<-11>11", L"W", L"W"},         // bias 660 (UTC-11)
};

std::wstring ProcessTimeZone() {
    wchar_t value[64] = {};
    const DWORD length = GetEnvironmentVariableW(L"TZ", value, 64);
    return length > 0 && length < 64 ? std::wstring(value) : std::wstring();
}

std::wstring CodeFor(WORD language, int& result) {
    wchar_t region[16];
    wmemset(region, L'#', 16);
    result = CTimeZoneCheck().GetRegionCode(region, language);
    return lmw::TextOf(region);
}

TEST(UnderRealTimeZone, GivesTheCodeOfTheTable) {
    // Registered only with TZ set: a lost setting must fail, not pass unexamined.
    const std::wstring tz = ProcessTimeZone();
    ASSERT_FALSE(tz.empty()) << "TZ is not set";
    const RealZoneCase* zone = nullptr;
    for (const RealZoneCase& c : kRealZones) {
        if (tz == c.tz) {
            zone = &c;
        }
    }
    ASSERT_NE(nullptr, zone) << "no expectation for this TZ";
    int result = 0;
    EXPECT_EQ(zone->forUSEnglish, CodeFor(kEnglishUS, result));
    EXPECT_EQ(1, result);
    EXPECT_EQ(zone->forJapanese, CodeFor(kJapanese, result));
    EXPECT_EQ(1, result);
}

}  // namespace
