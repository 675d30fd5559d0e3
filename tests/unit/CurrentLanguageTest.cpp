#include <gtest/gtest.h>

#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"
#include "support/UserIdentity.h"

// Cases whose name holds UserJa or UserZhHk run with a Japanese or Hong Kong Chinese console
// user (LC_ALL ja_JP.UTF-8, zh_HK.UTF-8); the others with an English one.
namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

constexpr wchar_t kUser[] = L"languser";
constexpr WORD kUnwritten = 0xBEEF;
constexpr DWORD kNone = 0;  // no such value; no case uses language 0

class ConsoleUserLanguage : public testing::Test {
protected:
    lmwtest::ScopedUserName userName{kUser};
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = lmwtest::MakeInstanceWithSessions(driver);
};

enum class UserKey { None, Empty, WithChoice };

struct SelectCase {
    const char* what;
    UserKey key;
    DWORD selectLang;
    const wchar_t* autoSwitch;  // null: no LMCAuto
    int expected;
    WORD langID;
};

class SelectLang : public ConsoleUserLanguage, public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectLang, IsTheStoredChoiceElseTheAutomaticSwitch) {
    const SelectCase& c = GetParam();
    if (c.key == UserKey::Empty) {
        languages.CreateUserKey(kUser);
    } else if (c.key == UserKey::WithChoice) {
        languages.SetSelectLang(kUser, c.selectLang);
    }
    languages.SetSelectLang(L"someoneelse", 0x0407);
    if (c.autoSwitch != nullptr) {
        driver.SetDriverIni(L"LMCAuto", c.autoSwitch);
    }
    WORD langID = kUnwritten;
    EXPECT_EQ(c.expected, instance->GetSelectLang(&langID));
    EXPECT_EQ(c.langID, langID);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectLang, testing::Values(
    SelectCase{"Stored", UserKey::WithChoice, 0x0411, L"1", LMW_OK, 0x0411},
    SelectCase{"StoredLowSixteenBits", UserKey::WithChoice, 0x00050411, nullptr, LMW_OK, 0x0411},
    SelectCase{"StoredAutomatic", UserKey::WithChoice, 0x7FFF, nullptr, LMW_OK, 0x7FFF},
    SelectCase{"NoUserKeySwitchOn", UserKey::None, 0, L"1", LMW_OK, 0x7FFF},
    SelectCase{"NoUserKeySwitchOff", UserKey::None, 0, L"0", LMW_E_FAIL, kUnwritten},
    SelectCase{"NoUserKeyNoSwitch", UserKey::None, 0, nullptr, LMW_E_FAIL, kUnwritten},
    SelectCase{"UserKeyWithoutChoiceSwitchOn", UserKey::Empty, 0, L"1", LMW_E_FAIL, kUnwritten}),
    lmwtest::CaseName());

TEST_F(ConsoleUserLanguage, WithoutAUserNameTheChoiceFailsWhateverTheSwitch) {
    driver.SetDriverIni(L"LMCAuto", L"1");
    lmwtest::ScopedUserName noName(nullptr);
    WORD langID = kUnwritten;
    EXPECT_EQ(LMW_E_FAIL, instance->GetSelectLang(&langID));
    EXPECT_EQ(kUnwritten, langID);
}

struct CurrentCase {
    const char* what;
    WORD userLangID = 0x0409;
    WORD instanceLangID = LMW_LANGID_NONE;
    DWORD selectLang = kNone;
    bool autoOn = false;
    DWORD installDefault = kNone;
    DWORD core = kNone;
    Ids installed;  // stored; empty: no stored list
    const wchar_t* autoFallback = nullptr;  // LMCLangID2I
    int expected = LMW_OK;
    WORD langID = kUnwritten;

    CurrentCase& User(WORD value) { userLangID = value; return *this; }
    CurrentCase& Instance(WORD value) { instanceLangID = value; return *this; }
    CurrentCase& Select(DWORD value) { selectLang = value; return *this; }
    CurrentCase& AutoOn() { autoOn = true; return *this; }
    CurrentCase& InstallDefault(DWORD value) { installDefault = value; return *this; }
    CurrentCase& Core(DWORD value) { core = value; return *this; }
    CurrentCase& Installed(Ids value) { installed = std::move(value); return *this; }
    CurrentCase& AutoFallback(const wchar_t* value) { autoFallback = value; return *this; }
    CurrentCase& Gives(int result, WORD value) { expected = result; langID = value; return *this; }
};

CurrentCase Case(const char* what) {
    CurrentCase c;
    c.what = what;
    return c;
}

class CurrentLanguage : public ConsoleUserLanguage, public testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentLanguage, TakesTheFirstSourceThenTheAutomaticStep) {
    const CurrentCase& c = GetParam();
    ASSERT_EQ(c.userLangID, GetUserDefaultLangID()) << "run under the wrong locale";
    instance->InstanceLangID = c.instanceLangID;
    if (c.selectLang != kNone) {
        languages.SetSelectLang(kUser, c.selectLang);
    }
    driver.SetDriverIni(L"LMCAuto", c.autoOn ? L"1" : L"0");
    if (c.installDefault != kNone) {
        languages.SetInstallDefaultLang(c.installDefault);
    }
    if (c.core != kNone) {
        languages.SetCoreLang(c.core);
    }
    if (!c.installed.empty()) {
        languages.StoreInstalledLangIDs(c.installed);
    }
    if (c.autoFallback != nullptr) {
        driver.SetDriverIni(L"LMCLangID2I", c.autoFallback);
    }
    WORD langID = kUnwritten;
    EXPECT_EQ(c.expected, instance->GetCurrentLanguage(&langID));
    EXPECT_EQ(c.langID, langID);
    EXPECT_EQ(c.instanceLangID, instance->InstanceLangID);
}

constexpr WORD kJapanese = 0x0411;
constexpr WORD kHongKong = 0x0C04;

INSTANTIATE_TEST_SUITE_P(Cases, CurrentLanguage, testing::Values(
    // The first source that answers.
    Case("InstanceLanguageWhateverIsStored").Instance(0x0411).Select(0x0407).InstallDefault(0x040C)
        .Core(0x0409).Installed({0x0409, 0x0407}).Gives(LMW_OK, 0x0411),
    Case("UsersChoiceFirst").Select(0x0407).InstallDefault(0x040C).Core(0x0409)
        .Installed({0x0409, 0x0407}).Gives(LMW_OK, 0x0407),
    Case("UsersChoiceIsNotCheckedAgainstTheList").Select(0x0C0A).Core(0x0409)
        .Installed({0x0409}).Gives(LMW_OK, 0x0C0A),
    Case("InstallDefaultWhenNoChoice").InstallDefault(0x040C).Core(0x0409)
        .Installed({0x0409, 0x040C, 0x0409}).Gives(LMW_OK, 0x040C),
    Case("UsersOwnLanguageWhenInstalled").Core(0x0411).Installed({0x0411, 0x0409})
        .Gives(LMW_OK, 0x0409),
    Case("UserJa_CoreWhenTheUsersLanguageIsNotInstalled").User(kJapanese).Core(0x0409)
        .Installed({0x0409, 0x0407}).Gives(LMW_OK, 0x0409),
    Case("UserZhHk_UsersLanguageThroughItsFallback").User(kHongKong).Core(0x0409)
        .Installed({0x0409, 0x0409, 0x0404}).Gives(LMW_OK, 0x0404),
    Case("NoSourceFails").Gives(LMW_E_FAIL, kUnwritten),
    // The automatic step.
    Case("AutoFollowsTheUsersLanguage").AutoOn().Core(0x0411).Installed({0x0411, 0x0409})
        .Gives(LMW_OK, 0x0409),
    Case("UserZhHk_AutoThroughTheFallbackPair").User(kHongKong).AutoOn().Core(0x0409)
        .Installed({0x0409, 0x0409, 0x0404}).Gives(LMW_OK, 0x0404),
    Case("UserJa_AutoNotInstalledTakesLMCLangID2I").User(kJapanese).AutoOn().InstallDefault(0x040C)
        .Core(0x0409).Installed({0x0409, 0x040C}).AutoFallback(L"0407").Gives(LMW_OK, 0x0407),
    Case("UserJa_AutoWithoutLMCLangID2ITakesTheInstallDefault").User(kJapanese).AutoOn()
        .InstallDefault(0x0407).Core(0x0409).Installed({0x0409, 0x0407}).Gives(LMW_OK, 0x0407),
    Case("UserJa_AutoWithNothingElseTakesTheCore").User(kJapanese).AutoOn().Core(0x0409)
        .Installed({0x0409, 0x0407}).Gives(LMW_OK, 0x0409),
    Case("InstanceAutomaticRunsTheAutomaticStep").Instance(0x7FFF).Select(0x0407).Core(0x0411)
        .Installed({0x0411, 0x0409}).Gives(LMW_OK, 0x0409),
    Case("StoredAutomaticChoice").Select(0x7FFF).Core(0x0411).Installed({0x0411, 0x0409})
        .Gives(LMW_OK, 0x0409),
    Case("UserJa_InstallDefaultAutomaticIsReturnedFromTheSecondRound").User(kJapanese)
        .InstallDefault(0x7FFF).Core(0x0409).Installed({0x0409}).Gives(LMW_OK, 0x7FFF),
    Case("AutoWithAnUnreadableListSkipsLMCLangID2I").Instance(0x7FFF).AutoFallback(L"0407")
        .Gives(LMW_E_FAIL, 0x7FFF),
    Case("AutoWithAnUnreadableListTakesTheInstallDefault").Instance(0x7FFF).InstallDefault(0x040C)
        .AutoFallback(L"0407").Gives(LMW_OK, 0x040C)),
    lmwtest::CaseName());

}  // namespace
