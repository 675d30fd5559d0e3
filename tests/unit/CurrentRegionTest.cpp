#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

// The program runs under TZ=Asia/Tokyo, whose code is "J" whatever the user's language.
class CurrentRegion : public testing::Test {
protected:
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();

    void WithConsoleUser() const {
        instance->TSAPI = std::make_unique<TSAPIWrapper>();
        ASSERT_EQ(S_OK, instance->TSAPI->Load());
    }
    void SetRegionList(const wchar_t* list) const {
        if (list != nullptr) {
            driver.SetIni(L"Region Setting", L"Region", list);
        }
    }
    void SetInstalledRegion(const std::wstring& region) const {
        wchar_t buffer[kRegionCapacity] = {};
        region.copy(buffer, kRegionCapacity - 1);
        lmwtest::SetValue(driver.DriverKeyPath(), L"InstalledRegion", REG_SZ, buffer,
                          sizeof(buffer));
    }
};

struct StoredCase {
    const char* what;
    const wchar_t* printerData;  // null: none recorded with the printer
    bool printerHandle;          // whether the instance holds the printer's handle
    const wchar_t* registry;     // null: no InstalledRegion in the driver key
    const wchar_t* regionList;   // null: no Region key in the INI file
    const wchar_t* expected;
};

class CurrentRegionStored : public CurrentRegion, public testing::WithParamInterface<StoredCase> {
protected:
    lmwtest::TestPrinter printer;
};

// Without a console-user wrapper the language query would fail, so a result of 1 shows
// the recorded value was taken without asking for the language.
TEST_P(CurrentRegionStored, TakesTheRecordedRegionAsStored) {
    const StoredCase& c = GetParam();
    if (c.printerData != nullptr) {
        printer.SetRegion(c.printerData);
    }
    if (c.printerHandle) {
        instance->Mode = 2;
        instance->PrinterName = printer.Name();
        instance->PrinterHandle = printer.Handle();
    }
    if (c.registry != nullptr) {
        SetInstalledRegion(c.registry);
    }
    SetRegionList(c.regionList);
    std::wstring region = L"old";
    EXPECT_EQ(LMW_OK, instance->GetCurrentRegion(region));
    EXPECT_EQ(c.expected, region);
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7)) << "every key opened is closed";
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentRegionStored, testing::Values(
    StoredCase{"PrinterDataIsNotFitted", L"X", true, nullptr, L"J,W", L"X"},
    StoredCase{"PrinterDataBeforeTheRegistry", L"X", true, L"A", L"J,W", L"X"},
    StoredCase{"RegistryWhenThePrinterHasNone", nullptr, true, L"A", L"J,W", L"A"},
    StoredCase{"RegistryIsNotFitted", nullptr, false, L"Q", L"J,W", L"Q"},
    StoredCase{"PrinterDataOnlyThroughTheInstancesHandle", L"X", false, L"A", L"J,W", L"A"},
    StoredCase{"RecordedLongCodeKeeps15Characters", L"ABCDEFGHIJKLMNO", true, nullptr, nullptr,
               L"ABCDEFGHIJKLMNO"},
    StoredCase{"RecordedEmptyTextCounts", nullptr, false, L"", L"J,W", L""}),
    lmwtest::CaseName());

struct DecidedCase {
    const char* what;
    const wchar_t* regionList;
    const wchar_t* expected;
};

class CurrentRegionDecided : public CurrentRegion,
                             public testing::WithParamInterface<DecidedCase> {};

TEST_P(CurrentRegionDecided, FitsTheTimeZonesCodeToTheList) {
    WithConsoleUser();
    SetRegionList(GetParam().regionList);
    std::wstring region = L"old";
    EXPECT_EQ(LMW_OK, instance->GetCurrentRegion(region));
    EXPECT_EQ(GetParam().expected, region);

    wchar_t buffer[kRegionCapacity] = L"old";
    EXPECT_EQ(LMW_OK, instance->GetRegionFromTimeZone(buffer));
    EXPECT_EQ(GetParam().expected, std::wstring(buffer));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentRegionDecided, testing::Values(
    DecidedCase{"ListedJ", L"J,W", L"J"},
    DecidedCase{"NoList", nullptr, L"W"},
    DecidedCase{"ListValueError", L"Error", L"W"},
    DecidedCase{"JTurnsToAListedW", L"A,W", L"W"},
    DecidedCase{"FirstEntryOtherwise", L"A,B", L"A"},
    DecidedCase{"SingleEntry", L"w", L"w"}),
    lmwtest::CaseName());

TEST_F(CurrentRegion, APrinterWithoutDataAndAnEmptyRegistryFallToTheTimeZone) {
    lmwtest::TestPrinter printer;
    WithConsoleUser();
    instance->Mode = 2;
    instance->PrinterHandle = printer.Handle();
    lmwtest::CreateKey(driver.DriverKeyPath());
    SetRegionList(L"J,W");
    std::wstring region;
    EXPECT_EQ(LMW_OK, instance->GetCurrentRegion(region));
    EXPECT_EQ(L"J", region);
}

TEST_F(CurrentRegion, AModuleWithoutEntriesReadsNoRecordedRegion) {
    TestDriver bare(L"RegAddOnNone.dll");
    auto withoutEntries = bare.MakeInstance();
    withoutEntries->TSAPI = std::make_unique<TSAPIWrapper>();
    ASSERT_EQ(S_OK, withoutEntries->TSAPI->Load());
    wchar_t stored[kRegionCapacity] = L"Q";
    lmwtest::SetValue(bare.DriverKeyPath(), L"InstalledRegion", REG_SZ, stored, sizeof(stored));
    bare.SetIni(L"Region Setting", L"Region", L"J,W");
    std::wstring region;
    EXPECT_EQ(LMW_OK, withoutEntries->GetCurrentRegion(region));
    EXPECT_EQ(L"J", region);
}

TEST_F(CurrentRegion, WithoutTheAddOnModuleFailsAndLeavesTheRegion) {
    WithConsoleUser();
    SetInstalledRegion(L"A");
    instance->AddOnModule.reset();
    std::wstring region = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetCurrentRegion(region));
    EXPECT_EQ(L"old", region);
}

TEST_F(CurrentRegion, AFailedLanguageQueryIsReturnedAndLeavesTheRegion) {
    // No console-user wrapper: the language query answers -1.
    SetRegionList(L"J,W");
    std::wstring region = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetCurrentRegion(region));
    EXPECT_EQ(L"old", region);
    wchar_t buffer[kRegionCapacity] = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetRegionFromTimeZone(buffer));
    EXPECT_STREQ(L"old", buffer);
}

// The decision under real time zones and user languages, each run in a process of its own
// with the TZ and LC_ALL that the test registration gives it; the INI list is J,A,W.
struct RealZoneCase {
    const wchar_t* tz;
    const wchar_t* locale;
    const wchar_t* expected;
};

const RealZoneCase kRealZones[] = {
    {L"Asia/Tokyo", L"en_US.UTF-8", L"J"},
    {L"Pacific/Apia", L"en_US.UTF-8", L"A"},  // Samoa: A only for 0x0409
    {L"Pacific/Apia", L"en_GB.UTF-8", L"W"},
    {L"Pacific/Apia", L"ja_JP.UTF-8", L"W"},
    {L"<-0259>2:59", L"ja_JP.UTF-8", L"W"},   // bias 179
    {L"<-03>3", L"ja_JP.UTF-8", L"A"},        // bias 180
    {L"<-1059>10:59", L"ja_JP.UTF-8", L"A"},  // bias 659
    {L"<-11>11", L"ja_JP.UTF-8", L"W"},       // bias 660
};

std::wstring Environment(const wchar_t* name) {
    wchar_t value[64] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 64);
    return length > 0 && length < 64 ? std::wstring(value) : std::wstring();
}

TEST_F(CurrentRegion, UnderRealTimeZoneAndLanguage) {
    const std::wstring tz = Environment(L"TZ");
    const std::wstring locale = Environment(L"LC_ALL");
    const RealZoneCase* zone = nullptr;
    for (const RealZoneCase& c : kRealZones) {
        if (tz == c.tz && locale == c.locale) {
            zone = &c;
        }
    }
    // Registered only with a pair of the table: a lost setting must fail, not pass unexamined.
    ASSERT_NE(nullptr, zone) << "no expectation for TZ and LC_ALL as set";
    WithConsoleUser();
    SetRegionList(L"J,A,W");
    std::wstring region;
    EXPECT_EQ(LMW_OK, instance->GetCurrentRegion(region));
    EXPECT_EQ(zone->expected, region);
}

}  // namespace
