#include <gtest/gtest.h>

#include "core/CLMWrapper.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

class LanguageKey : public testing::Test {
protected:
    void AddLanguage(const std::wstring& name, DWORD langID) const {
        lmwtest::SetDword(languageKey + L"\\" + name, L"LangID", langID);
    }

    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    std::wstring languageKey = driver.LanguageKeyPath();
};

TEST_F(LanguageKey, PathBuildersJoinTheDriverKey) {
    std::wstring path;
    const std::wstring driverKey = L"Software\\QUELM\\PRINTER\\" + driver.Name();
    EXPECT_EQ(LMW_OK, instance->GetLanguageKeyPath(path));
    EXPECT_EQ(driverKey + L"\\Language", path);
    EXPECT_EQ(LMW_OK, instance->GetUninstallKeyPath(path));
    EXPECT_EQ(driverKey + L"\\UnInstall\\Language", path);
    EXPECT_EQ(LMW_OK, instance->GetUserProfileRootPath(path));
    EXPECT_EQ(driverKey + L"\\UserProfile", path);
}

TEST_F(LanguageKey, FindsTheKeyOfAnInstalledLanguage) {
    AddLanguage(L"Japanese", 0x0411);
    AddLanguage(L"English", 0x0409);
    std::wstring path;
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0x0411, path));
    EXPECT_EQ(languageKey + L"\\Japanese", path);
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0xABCD0409, path));
    EXPECT_EQ(languageKey + L"\\English", path);
}

TEST_F(LanguageKey, OfEqualIdentifiersTheKeyEnumeratedLastWins) {
    AddLanguage(L"A_First", 0x0411);
    AddLanguage(L"b_Second", 0x0411);
    std::wstring path;
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0x0411, path));
    EXPECT_EQ(languageKey + L"\\b_Second", path);
}

TEST_F(LanguageKey, VIFInfoIsNoLanguage) {
    AddLanguage(L"VIFInfo", 0x0411);
    std::wstring path = L"unchanged";
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLanguageKey(0x0411, path));
    EXPECT_EQ(L"unchanged", path);
}

TEST_F(LanguageKey, AKeyNamedLikeVIFInfoInAnotherCaseIsALanguage) {
    AddLanguage(L"vifinfo", 0x0407);
    std::wstring path;
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0x0407, path));
    EXPECT_EQ(languageKey + L"\\vifinfo", path);
}

TEST_F(LanguageKey, ASubkeyWithoutLangIDIsInvisible) {
    lmwtest::SetDword(languageKey + L"\\NoId", L"AddRegion", 1);
    std::wstring path;
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLanguageKey(0, path));
}

TEST_F(LanguageKey, AMissAndTheNextLookUpRebuildsTheMap) {
    AddLanguage(L"English", 0x0409);
    std::wstring path;
    ASSERT_EQ(LMW_OK, instance->GetLanguageKey(0x0409, path));
    AddLanguage(L"Japanese", 0x0411);
    // The map built before still answers, without reading the registry again.
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLanguageKey(0x0411, path));
    EXPECT_EQ(nullptr, instance->LanguageKeyMap);
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0x0411, path));
    EXPECT_EQ(languageKey + L"\\Japanese", path);
}

TEST_F(LanguageKey, ABuiltMapStillAnswersForALanguageRemovedSince) {
    AddLanguage(L"English", 0x0409);
    std::wstring path;
    ASSERT_EQ(LMW_OK, instance->GetLanguageKey(0x0409, path));
    lmwtest::DeleteTree(languageKey);
    path.clear();
    EXPECT_EQ(LMW_OK, instance->GetLanguageKey(0x0409, path));
    EXPECT_EQ(languageKey + L"\\English", path);
}

TEST_F(LanguageKey, WithoutALanguageKeyEveryLookUpFailsAndNoMapStays) {
    std::wstring path;
    EXPECT_EQ(LMW_E_FAIL, instance->GetLanguageKey(0x0409, path));
    EXPECT_EQ(nullptr, instance->LanguageKeyMap);
}

TEST_F(LanguageKey, LooksUpWithoutWritingAndClosesWhatItOpens) {
    AddLanguage(L"English", 0x0409);
    AddLanguage(L"VIFInfo", 0x0411);
    driver.ResetAddOnCalls();
    std::wstring path;
    ASSERT_EQ(LMW_OK, instance->GetLanguageKey(0x0409, path));
    for (int writer : {2, 6, 13, 15}) {
        EXPECT_EQ(0, driver.AddOnCalls(writer)) << "ordinal " << writer;
    }
    EXPECT_EQ(2, driver.AddOnCalls(4));  // the language key and English, not VIFInfo
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7));
}

TEST(LanguageKeyWithoutEntries, FailsAsAKeyThatDoesNotOpen) {
    TestDriver driver(L"RegAddOnNone.dll");
    lmwtest::SetDword(driver.LanguageKeyPath() + L"\\English", L"LangID", 0x0409);
    auto instance = driver.MakeInstance();
    std::wstring path;
    EXPECT_EQ(LMW_E_FAIL, instance->GetLanguageKey(0x0409, path));
}

}  // namespace
