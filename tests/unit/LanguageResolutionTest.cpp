/*
 * Runs ResolveLanguage against combinations of stored language list, CoreLang value and INI core
 * language, and compares its result code, found flag and resolved ID. The code and the flag are
 * separate answers: LMW_OK with found 0 means that the sources were read but nothing serves. Each
 * case writes just the sources its row names, so absence is part of what is tested. The console
 * user's language counts too, since Hebrew is resolved differently for a Hebrew user.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"

// Cases whose name holds UserHe run with a Hebrew console user (LC_ALL=he_IL.UTF-8); the
// others with an English one.
namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

// No case resolves to this value, so finding it afterwards shows that the output was left alone.
constexpr WORD kUnwritten = 0xBEEF;

struct ResolutionCase {
    const char* what;
    WORD userLangID;
    // Tells a list that was not written from one written empty. The two fail with different codes,
    // LMW_E_FAIL and LMW_E_MOREDATA.
    bool storeList;
    Ids stored;
    DWORD core;              // 0: no CoreLang value
    const wchar_t* iniCore;  // null: no LMCLangIDI
    WORD wanted;
    int expected;
    int found;
    WORD resolved;           // kUnwritten when not found
};

class Resolution : public testing::TestWithParam<ResolutionCase> {
protected:
    // Declared first because the two members below are built from it, and destroyed last for the
    // same reason.
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = lmwtest::MakeInstanceWithSessions(driver);
};

TEST_P(Resolution, FindsTheInstalledLanguageThatServes) {
    const ResolutionCase& c = GetParam();
    // A wrong locale would make the Hebrew cases fail for a misleading reason, so the test stops
    // here first.
    ASSERT_EQ(c.userLangID, GetUserDefaultLangID()) << "run under the wrong locale";
    if (c.storeList) {
        languages.StoreInstalledLangIDs(c.stored);
    }
    if (c.core != 0) {
        languages.SetCoreLang(c.core);
    }
    if (c.iniCore != nullptr) {
        driver.SetDriverIni(L"LMCLangIDI", c.iniCore);
    }
    // Neither 0 nor 1, so a flag that was not written is noticed.
    int found = -7;
    WORD resolved = kUnwritten;
    EXPECT_EQ(c.expected, instance->ResolveLanguage(c.wanted, &found, &resolved));
    EXPECT_EQ(c.found, found);
    EXPECT_EQ(c.resolved, resolved);
}

constexpr WORD En = 0x0409;
constexpr WORD He = 0x040D;
// The ID 0x0409 is listed twice, so the search also has to cope with duplicates.
const Ids kWithTaiwan{0x0409, 0x0409, 0x0404};
const Ids kWithPrc{0x0409, 0x0409, 0x0804};
// Puts sublanguage 2 (0x080C) ahead of sublanguage 1 (0x040C). A request for 0x0C0C must give
// 0x040C, which taking the first match would miss.
const Ids kFrench{0x0409, 0x0409, 0x080C, 0x040C};

// An exact match wins. Next, 0x0C04 and 0x1404 look for 0x0404, and 0x1004 looks for 0x0804;
// without that partner the core language serves, even if unlisted. So 0x0C04 with 0x0409 and
// 0x0804 listed gives core 0x0409, but 0x0804 when there is no core. Other requests take the
// smallest sublanguage of the same primary language. An unreadable list matters just when the core
// does not match. For a user who is not Hebrew, 0x040D is dropped from the list, though 0x080D may
// still serve.
INSTANTIATE_TEST_SUITE_P(Cases, Resolution, testing::Values(
    //             what                                user list  stored      core    ini      wanted  result      found resolved
    ResolutionCase{"Exact",                            En, true, kWithTaiwan, 0x0409, nullptr, 0x0404, LMW_OK,     1, 0x0404},
    ResolutionCase{"HongKongToTaiwan",                 En, true, kWithTaiwan, 0x0409, nullptr, 0x0C04, LMW_OK,     1, 0x0404},
    ResolutionCase{"MacaoToTaiwan",                    En, true, kWithTaiwan, 0x0409, nullptr, 0x1404, LMW_OK,     1, 0x0404},
    ResolutionCase{"SingaporeWithoutPrcGetsTheCore",   En, true, kWithTaiwan, 0x0409, nullptr, 0x1004, LMW_OK,     1, 0x0409},
    ResolutionCase{"PrcWithoutPairToSamePrimary",      En, true, kWithTaiwan, 0x0409, nullptr, 0x0804, LMW_OK,     1, 0x0404},
    ResolutionCase{"HongKongWithoutTaiwanGetsTheCore", En, true, kWithPrc,    0x0409, nullptr, 0x0C04, LMW_OK,     1, 0x0409},
    ResolutionCase{"SingaporeToPrc",                   En, true, kWithPrc,    0x0409, nullptr, 0x1004, LMW_OK,     1, 0x0804},
    ResolutionCase{"PairCoreNeedNotBeListed",          En, true, {0x0411, 0x0804}, 0x0409, nullptr, 0x0C04, LMW_OK, 1, 0x0409},
    ResolutionCase{"PairWithoutCoreGoesOnToSamePrimary", En, true, {0x0409, 0x0804}, 0, nullptr, 0x0C04, LMW_OK,  1, 0x0804},
    ResolutionCase{"SmallestSublanguageWhateverTheOrder", En, true, kFrench,  0x0409, nullptr, 0x0C0C, LMW_OK,     1, 0x040C},
    ResolutionCase{"NothingMatches",                   En, true, kFrench,     0x0409, nullptr, 0x0407, LMW_OK,     0, kUnwritten},
    ResolutionCase{"AutomaticWithNothingInstalled",    En, false, {},         0,      nullptr, 0x7FFF, LMW_OK,     1, 0x7FFF},
    ResolutionCase{"UnreadableListStillFindsTheCore",  En, false, {},         0,      L"0409", 0x0409, LMW_OK,     1, 0x0409},
    ResolutionCase{"UnreadableListGivesItsFailure",    En, false, {},         0,      L"0409", 0x0411, LMW_E_FAIL, 0, kUnwritten},
    ResolutionCase{"EmptyStoredListIsUnreadable",      En, true, {},          0x0409, nullptr, 0x0411, LMW_E_MOREDATA, 0, kUnwritten},
    ResolutionCase{"EmptyStoredListStillFindsTheCore", En, true, {},          0x0409, nullptr, 0x0409, LMW_OK,     1, 0x0409},
    ResolutionCase{"HebrewRemovedForAnotherUser",      En, true, {0x0409, 0x040D}, 0x0409, nullptr, 0x040D, LMW_OK, 0, kUnwritten},
    ResolutionCase{"HebrewToAnotherListedVariant",     En, true, {0x0409, 0x040D, 0x080D}, 0x0409, nullptr, 0x040D, LMW_OK, 1, 0x080D},
    ResolutionCase{"UserHe_HebrewForAHebrewUser",      He, true, {0x0409, 0x040D}, 0x0409, nullptr, 0x040D, LMW_OK, 1, 0x040D}),
    lmwtest::CaseName());

TEST(ResolutionFoundFlag, IsClearedWhenTheListCannotBeRead) {
    TestDriver driver;
    auto instance = driver.MakeInstance();
    // Starts at 1 so that the check below proves the flag is cleared on failure, while resolved
    // stays untouched.
    int found = 1;
    WORD resolved = kUnwritten;
    EXPECT_EQ(LMW_E_FAIL, instance->ResolveLanguage(0x0409, &found, &resolved));
    EXPECT_EQ(0, found);
    EXPECT_EQ(kUnwritten, resolved);
}

}  // namespace
