/*
 * Checks the two lists of installed languages: one enumerated from the core language and the
 * language keys, the other read from a stored list of 16-bit identifiers. GetInstalledLangIDs uses
 * the stored list when there is one and otherwise gives the enumeration with the Hebrew rule on.
 * Both methods are called twice, first with a null buffer to learn the size in bytes, then with a
 * buffer of that size. The Hebrew rule depends on the user's language, so each parameterised case
 * first asserts that it runs under the locale it was written for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

// Cases whose name holds UserHe run with a Hebrew console user (LC_ALL=he_IL.UTF-8); the
// others with an English one.
namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

constexpr WORD kEnglishUser = 0x0409;
constexpr WORD kHebrewUser = 0x040D;

// With hasLangID false the key is created without a LangID value, and langID is ignored.
struct LanguageKey {
    const wchar_t* name;
    DWORD langID;
    bool hasLangID = true;
};

// What is registered for a driver, and the result and list expected from it. For a failing case
// the list is left empty and not compared.
struct EnumerationCase {
    const char* what;
    WORD userLangID;
    DWORD storedCore;       // 0: no CoreLang value
    const wchar_t* iniCore; // null: no LMCLangIDI
    std::vector<LanguageKey> keys;
    int hebrewRule;
    int expected;
    Ids list;
};

// `driver` must stay the first member: the language setup and the instance are both built from it.
class Enumeration : public testing::TestWithParam<EnumerationCase> {
protected:
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = lmwtest::MakeInstanceWithSessions(driver);
};

TEST_P(Enumeration, ListsTheCoreThenEveryLanguageKey) {
    const EnumerationCase& c = GetParam();
    ASSERT_EQ(c.userLangID, GetUserDefaultLangID()) << "run under the wrong locale";
    if (c.storedCore != 0) {
        languages.SetCoreLang(c.storedCore);
    }
    if (c.iniCore != nullptr) {
        driver.SetDriverIni(L"LMCLangIDI", c.iniCore);
    }
    for (const LanguageKey& key : c.keys) {
        if (key.hasLangID) {
            languages.AddLanguageKey(key.name, key.langID);
        } else {
            // Writing some other value creates the key while leaving it without a LangID.
            lmwtest::SetDword(driver.LanguageKeyPath() + L"\\" + key.name, L"AddRegion", 1);
        }
    }

    // A recognisable start value, so that a failure which wrote to the size would show.
    DWORD size = 0xDEAD;
    const int sized = instance->EnumerateInstalledLangIDs(nullptr, &size, c.hebrewRule);
    if (c.expected != LMW_OK) {
        EXPECT_EQ(c.expected, sized);
        EXPECT_EQ(0xDEADu, size);
        return;
    }
    // With a null buffer, success is reported as LMW_E_MOREDATA. The size is in bytes: three
    // languages answer 6.
    ASSERT_EQ(LMW_E_MOREDATA, sized);
    ASSERT_EQ(c.list.size() * sizeof(WORD), size);
    Ids list(c.list.size());
    EXPECT_EQ(LMW_OK, instance->EnumerateInstalledLangIDs(list.data(), &size, c.hebrewRule));
    EXPECT_EQ(c.list, list);

    if (c.hebrewRule == 1) {
        // Without a stored list, the list for use is this enumeration.
        Ids forUse(c.list.size());
        EXPECT_EQ(LMW_OK, instance->GetInstalledLangIDs(forUse.data(), &size));
        EXPECT_EQ(c.list, forUse);
    }
}

// In the first case the keys are added Japanese first but listed English first, so the order is
// that of the registry's enumeration. The core language leads and appears again through its own
// key, and VIFInfo with its 0x0412 is left out. That exclusion depends on case: "Vifinfo" is
// listed as a language. A LangID of 0x00030411 is listed as 0x0411.
INSTANTIATE_TEST_SUITE_P(Cases, Enumeration, testing::Values(
    EnumerationCase{"CoreThenKeysInEnumerationOrder", kEnglishUser, 0x0409, nullptr,
                    {{L"Japanese", 0x0411}, {L"VIFInfo", 0x0412}, {L"English", 0x0409}}, 0,
                    LMW_OK, {0x0409, 0x0409, 0x0411}},
    EnumerationCase{"VIFInfoInAnotherCaseIsALanguage", kEnglishUser, 0x0409, nullptr,
                    {{L"Vifinfo", 0x0407}}, 0, LMW_OK, {0x0409, 0x0407}},
    EnumerationCase{"KeyWithoutLangIDAddsNothing", kEnglishUser, 0x0409, nullptr,
                    {{L"English", 0x0409}, {L"Plain", 0, false}}, 0, LMW_OK, {0x0409, 0x0409}},
    EnumerationCase{"DuplicatesAreKept", kEnglishUser, 0x0409, nullptr,
                    {{L"A", 0x0411}, {L"B", 0x0411}}, 1, LMW_OK, {0x0409, 0x0411, 0x0411}},
    EnumerationCase{"LowSixteenBitsOfLangID", kEnglishUser, 0x0409, nullptr,
                    {{L"A", 0x00030411}}, 0, LMW_OK, {0x0409, 0x0411}},
    EnumerationCase{"AKeyWithoutLangIDStillCountsAsALanguageKey", kEnglishUser, 0x0409, nullptr,
                    {{L"Plain", 0, false}}, 1, LMW_OK, {0x0409}},
    EnumerationCase{"OnlyVIFInfoFails", kEnglishUser, 0x0409, nullptr,
                    {{L"VIFInfo", 0x0411}}, 1, LMW_E_FAIL, {}},
    EnumerationCase{"NoSubkeyFails", kEnglishUser, 0x0409, nullptr, {}, 1, LMW_E_FAIL, {}},
    EnumerationCase{"CoreFromTheIniFileWhenNotStored", kEnglishUser, 0, L"0411",
                    {{L"English", 0x0409}}, 1, LMW_OK, {0x0411, 0x0409}},
    EnumerationCase{"NoCoreAnywhereFails", kEnglishUser, 0, nullptr,
                    {{L"English", 0x0409}}, 1, LMW_E_FAIL, {}},
    EnumerationCase{"NoLanguageKeyFails", kEnglishUser, 0, L"0409", {}, 1, LMW_E_FAIL, {}},
    EnumerationCase{"HebrewDroppedForAnotherUser", kEnglishUser, 0x0409, nullptr,
                    {{L"Hebrew", 0x040D}, {L"Japanese", 0x0411}}, 1, LMW_OK, {0x0409, 0x0411}},
    EnumerationCase{"HebrewKeptWithoutTheRule", kEnglishUser, 0x0409, nullptr,
                    {{L"Hebrew", 0x040D}, {L"Japanese", 0x0411}}, 0, LMW_OK,
                    {0x0409, 0x040D, 0x0411}},
    EnumerationCase{"UserHe_HebrewKeptForAHebrewUser", kHebrewUser, 0x0409, nullptr,
                    {{L"Hebrew", 0x040D}, {L"Japanese", 0x0411}}, 1, LMW_OK,
                    {0x0409, 0x040D, 0x0411}}),
    lmwtest::CaseName());

// The stored bytes are given raw, so that a case can have a size that is no whole number of
// entries.
struct StoredCase {
    const char* what;
    WORD userLangID;
    std::vector<BYTE> stored;
    Ids expected;
};

// Lays out each identifier low byte first, as the list is stored: 0x0411 becomes 11 04.
std::vector<BYTE> Bytes(const Ids& langIDs) {
    std::vector<BYTE> bytes;
    for (WORD langID : langIDs) {
        bytes.push_back(LOBYTE(langID));
        bytes.push_back(HIBYTE(langID));
    }
    return bytes;
}

class StoredList : public testing::TestWithParam<StoredCase> {
protected:
    void SetUp() override {
        // Keys that disagree with every stored list: the stored one is what counts.
        languages.SetCoreLang(0x0409);
        // 0x0407 is in no stored list of the cases below, so it would give away an answer taken
        // from the keys.
        languages.AddLanguageKeys({0x0409, 0x0407});
    }

    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = lmwtest::MakeInstanceWithSessions(driver);
};

TEST_P(StoredList, IsReadWithTheHebrewRule) {
    const StoredCase& c = GetParam();
    ASSERT_EQ(c.userLangID, GetUserDefaultLangID()) << "run under the wrong locale";
    languages.StoreInstalledLangIDBytes(c.stored);
    DWORD size = 0;
    // Even a list without entries answers LMW_E_MOREDATA to the null buffer, with a size of 0.
    ASSERT_EQ(LMW_E_MOREDATA, instance->GetInstalledLangIDs(nullptr, &size));
    ASSERT_EQ(c.expected.size() * sizeof(WORD), size);
    // One entry more than needed, filled with a marker; it must still be there afterwards, which
    // shows that nothing was written past the reported size.
    Ids list(c.expected.size() + 1, 0xCCCC);
    EXPECT_EQ(LMW_OK, instance->GetInstalledLangIDs(list.data(), &size));
    EXPECT_EQ(c.expected.size() * sizeof(WORD), size);
    EXPECT_EQ(0xCCCC, list.back());
    list.pop_back();
    EXPECT_EQ(c.expected, list);
}

// Removing Hebrew takes out every occurrence, so four stored entries shrink to two and the size
// shrinks with them. Five bytes make two entries and the last byte is dropped; a single byte makes
// none.
INSTANTIATE_TEST_SUITE_P(Cases, StoredList, testing::Values(
    StoredCase{"AsRegistered", kEnglishUser, Bytes({0x0411, 0x0409}), {0x0411, 0x0409}},
    StoredCase{"HebrewRemovedForAnotherUser", kEnglishUser, Bytes({0x040D, 0x0409, 0x040D, 0x0411}),
               {0x0409, 0x0411}},
    StoredCase{"UserHe_HebrewKeptForAHebrewUser", kHebrewUser,
               Bytes({0x040D, 0x0409, 0x040D, 0x0411}), {0x040D, 0x0409, 0x040D, 0x0411}},
    StoredCase{"OddSizeGivesWholeEntriesOnly", kEnglishUser, {0x09, 0x04, 0x11, 0x04, 0x0D},
               {0x0409, 0x0411}},
    StoredCase{"OneByteIsNoEntry", kEnglishUser, {0x09}, {}},
    StoredCase{"Empty", kEnglishUser, {}, {}}),
    lmwtest::CaseName());

// Two bytes would hold the first of the two entries, but a list is copied whole or not at all.
TEST_F(StoredList, ASmallerBufferGetsTheSizeAndNothingCopied) {
    languages.StoreInstalledLangIDs({0x0409, 0x0411});
    Ids list{0xCCCC, 0xCCCC};
    DWORD size = 2;
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetInstalledLangIDs(list.data(), &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ((Ids{0xCCCC, 0xCCCC}), list);
}

TEST_F(StoredList, ASizePointerIsRequired) {
    languages.StoreInstalledLangIDs({0x0409});
    Ids list(4);
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetInstalledLangIDs(list.data(), nullptr));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->EnumerateInstalledLangIDs(list.data(), nullptr, 1));
}

// The list, the core language and a key are all registered, so the failure comes from the add-on
// module and not from missing data.
TEST(StoredListWithoutEntries, FailsLikeAMissingKey) {
    TestDriver driver(L"RegAddOnNone.dll");
    lmwtest::LanguageSetup languages(driver);
    languages.SetCoreLang(0x0409);
    languages.StoreInstalledLangIDs({0x0409});
    languages.AddLanguageKeys({0x0409});
    auto instance = driver.MakeInstance();
    DWORD size = 0;
    EXPECT_EQ(LMW_E_FAIL, instance->GetInstalledLangIDs(nullptr, &size));
}

TEST(StoredListReads, CloseEveryKeyTheyOpen) {
    TestDriver driver;
    lmwtest::LanguageSetup languages(driver);
    languages.SetCoreLang(0x0409);
    languages.AddLanguageKeys({0x0409, 0x0411});
    auto instance = driver.MakeInstance();
    DWORD size = 0;
    driver.ResetAddOnCalls();
    ASSERT_EQ(LMW_E_MOREDATA, instance->GetInstalledLangIDs(nullptr, &size));
    // The first call had no stored list and went through the language keys; from here on the
    // stored list is read, so both paths are counted.
    languages.StoreInstalledLangIDs({0x0409});
    ASSERT_EQ(LMW_E_MOREDATA, instance->GetInstalledLangIDs(nullptr, &size));
    // Without this check, the comparison below would also hold if nothing had been counted at all.
    EXPECT_NE(0, driver.AddOnCalls(4));
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7));
}

}  // namespace
