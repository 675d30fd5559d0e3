#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"

namespace {

using lmwtest::TestDriver;

constexpr const wchar_t* kRegionSection = L"Region Setting";

class RegionListFixture {
protected:
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();

    void SetRegionValue(const wchar_t* value) const {
        if (value != nullptr) {
            driver.SetIni(kRegionSection, L"Region", value);
        }
    }
};

struct ListCase {
    const char* what;
    const wchar_t* value;  // null: no Region key
    std::vector<std::wstring> entries;
};

class ReadRegionList : public RegionListFixture, public testing::TestWithParam<ListCase> {};

TEST_P(ReadRegionList, SplitsAtEveryComma) {
    SetRegionValue(GetParam().value);
    std::vector<std::wstring> list;
    instance->ReadRegionList(list);
    EXPECT_EQ(GetParam().entries, list);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRegionList, testing::Values(
    ListCase{"NoKey", nullptr, {}},
    ListCase{"ValueError", L"Error", {}},
    ListCase{"OneEntry", L"J", {L"J"}},
    ListCase{"TwoEntries", L"J,W", {L"J", L"W"}},
    ListCase{"LeadingComma", L",J", {L"", L"J"}},
    ListCase{"TrailingComma", L"J,", {L"J", L""}},
    ListCase{"DoubledComma", L"J,,W", {L"J", L"", L"W"}},
    ListCase{"EmptyValue", L"", {L""}},
    ListCase{"InnerBlanksKept", L"J , W", {L"J ", L" W"}},
    ListCase{"LowerCaseError", L"error", {L"error"}}),
    lmwtest::CaseName());

class RegionList : public RegionListFixture, public testing::Test {};

TEST_F(RegionList, AppendsToWhatTheListHolds) {
    SetRegionValue(L"J,W");
    std::vector<std::wstring> list{L"X"};
    instance->ReadRegionList(list);
    EXPECT_EQ((std::vector<std::wstring>{L"X", L"J", L"W"}), list);
}

struct FitCase {
    const char* what;
    const wchar_t* value;  // null: no Region key
    std::wstring region;
    std::wstring expected;
};

class NormalizeRegion : public RegionListFixture, public testing::TestWithParam<FitCase> {};

TEST_P(NormalizeRegion, FitsTheCodeToTheList) {
    const FitCase& c = GetParam();
    SetRegionValue(c.value);
    wchar_t region[kRegionCapacity] = {};
    c.region.copy(region, kRegionCapacity - 1);
    instance->NormalizeRegion(region);
    EXPECT_EQ(c.expected, std::wstring(region));
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeRegion, testing::Values(
    FitCase{"NoKeyGivesW", nullptr, L"J", L"W"},
    FitCase{"NoKeyGivesWForA", nullptr, L"A", L"W"},
    FitCase{"ValueErrorGivesW", L"Error", L"A", L"W"},
    FitCase{"ListedCodeStays", L"J,W", L"J", L"J"},
    FitCase{"LaterListedCodeStays", L"W,A", L"A", L"A"},
    FitCase{"SingleEntryReplaces", L"W", L"J", L"W"},
    FitCase{"SingleEntryReplacesWhateverTheCode", L"A", L"W", L"A"},
    FitCase{"JTurnsToAListedW", L"A,W", L"J", L"W"},
    FitCase{"JWithoutAListedWTakesTheFirst", L"A,B", L"J", L"A"},
    FitCase{"AWithAListedWTakesTheFirst", L"J,W", L"A", L"J"},
    FitCase{"CaseCountsForTheMatch", L"w", L"W", L"w"},
    FitCase{"CaseCountsForTheW", L"A,w", L"J", L"A"},
    FitCase{"BlanksAreKept", L"J, W", L"A", L"J"},
    FitCase{"BlankEntryIsNoW", L"A, W", L"J", L"A"},
    FitCase{"EmptyValueGivesAnEmptyCode", L"", L"W", L""},
    FitCase{"EmptyEntryMatchesAnEmptyCode", L"A,", L"", L""},
    FitCase{"LongEntryKeeps15Characters", L"ABCDEFGHIJKLMNOPQRST", L"W", L"ABCDEFGHIJKLMNO"},
    FitCase{"Listed15CharacterCodeStays", L"X,ABCDEFGHIJKLMNO", L"ABCDEFGHIJKLMNO",
            L"ABCDEFGHIJKLMNO"}),
    lmwtest::CaseName());

}  // namespace
