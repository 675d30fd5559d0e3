/*
 * Plants language data in a driver's registry keys, then checks what DestroyLangInformation takes
 * out and how ChangeLanguage stores a user's choice in SelectLang. The removal tests put unrelated
 * values beside the language data, so they pin what is kept as well as what goes. Cases built from
 * LeftCase swap the add-on DLL or deny access so that one step of the removal fails, and those
 * built from ChangeCase vary the requested language. Planted values and denials have to be in
 * place before the call, and scoped denials end before the registry is read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RegistrationFixture.h"
#include "support/CaseName.h"

namespace {

using lmwtest::DwordBytes;
using Bytes = std::vector<BYTE>;

class Removal : public lmwtest::RegistrationTest {
protected:
    // A failed ASSERT here leaves just this helper, not the calling test, which then goes on with
    // an unregistered driver and reports further failures.
    void Register() const { ASSERT_EQ(LMW_OK, instance->CreateLangInformation(0x0411)); }

    std::unique_ptr<CLMWrapper> instance = NewInstance();
};

// The planted values come in pairs: one that belongs to the language data and a neighbour in the
// same or the parent key that must survive. A removal that deletes too large a subtree fails on
// the neighbour.
TEST_F(Removal, DestroyingRemovesTheLanguagesAndEveryChoiceButKeepsTheRest) {
    Register();
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"J");
    lmwtest::SetDword(driver.DriverKeyPath() + L"\\UnInstall\\Language", L"SampleRes.0411.dll", 1);
    lmwtest::SetDword(driver.DriverKeyPath() + L"\\UnInstall", L"Other", 1);
    lmwtest::SetDword(UserKeyPath(L"first"), L"SelectLang", 0x0411);
    lmwtest::SetDword(UserKeyPath(L"first"), L"Other", 1);
    lmwtest::SetDword(UserKeyPath(L"second"), L"SelectLang", 0x0407);

    // The second round finds nothing left to remove and must still return LMW_OK, so removal can
    // be repeated.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(LMW_OK, instance->DestroyLangInformation()) << call;
    }
    EXPECT_FALSE(lmwtest::KeyExists(driver.LanguageKeyPath()));
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath() + L"\\UnInstall\\Language"));
    EXPECT_TRUE(lmwtest::ValueExists(driver.DriverKeyPath() + L"\\UnInstall", L"Other"));
    EXPECT_TRUE(lmwtest::ValueExists(driver.DriverKeyPath(), L"InstalledRegion"));
    // The user keys themselves stay, even second, which held nothing but its SelectLang value.
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"second"}),
              lmwtest::SubKeyNames(driver.DriverKeyPath() + L"\\UserProfile"));
    EXPECT_FALSE(lmwtest::ValueExists(UserKeyPath(L"first"), L"SelectLang"));
    EXPECT_FALSE(lmwtest::ValueExists(UserKeyPath(L"second"), L"SelectLang"));
    EXPECT_TRUE(lmwtest::ValueExists(UserKeyPath(L"first"), L"Other"));
}

// One instance does both registrations, so state it kept from the first one would show up in the
// second.
TEST_F(Removal, AfterDestroyingTheNextRegistrationWritesAnew) {
    Register();
    ASSERT_EQ(LMW_OK, instance->DestroyLangInformation());
    driver.SetDriverIni(L"LMCLangIDI", L"0411");
    // With no language passed, CoreLang is expected to come from the INI text: 0411 is read as
    // hexadecimal and stored as 0x0411.
    EXPECT_EQ(LMW_OK, instance->CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_EQ(DwordBytes(0x0411), StoredDword(driver.LanguageKeyPath(), L"CoreLang"));
    EXPECT_FALSE(lmwtest::ValueExists(driver.LanguageKeyPath(), L"InstallDefaultLang"));
}

TEST_F(Removal, DestroyingANeverRegisteredDriverSucceeds) {
    EXPECT_EQ(LMW_OK, instance->DestroyLangInformation());
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath()));
}

// One step leaves its key, but the others still run. A language subkey that does not open
// for the deletion keeps what lies below it, and so itself and the language key.
TEST_F(Removal, DestroyingFailsWhenALanguageSubkeyCannotBeEmptied) {
    Register();
    lmwtest::SetDword(driver.DriverKeyPath() + L"\\UnInstall\\Language", L"SampleRes.0411.dll", 1);
    lmwtest::SetDword(UserKeyPath(), L"SelectLang", 0x0411);
    {
        // Denies DELETE on one language subkey. The inner scope lifts the denial before the checks
        // below read the key.
        lmwtest::ScopedKeyDenial denial(LanguagePath(L"0411"), DELETE);
        EXPECT_EQ(LMW_E_FAIL, instance->DestroyLangInformation());
    }
    // Exactly this one name is expected, so a sibling language subkey left behind would fail the
    // test too.
    EXPECT_EQ(std::vector<std::wstring>{L"0411"}, lmwtest::SubKeyNames(LanguagePath()));
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath() + L"\\UnInstall\\Language"));
    EXPECT_FALSE(lmwtest::ValueExists(UserKeyPath(), L"SelectLang"));
}

using Denial = std::unique_ptr<lmwtest::ScopedKeyDenial>;

// One state to destroy and what must be left of it. The add-on name picks the DLL the fixture sets
// up, and prepare fills the registry under the driver key. With stays set, a null staysValue asks
// for the key itself, otherwise for that value inside it.
struct LeftCase {
    const char* what;
    const wchar_t* addOn;
    Denial (*prepare)(const std::wstring& driverKey);
    int expected;
    const wchar_t* stays;  // below the driver key; null: nothing to look for
    const wchar_t* staysValue;
};

class DestroyingWhatStays : public lmwtest::RegistrationTest,
                            public testing::WithParamInterface<LeftCase> {
protected:
    // GetParam is static and the parameter is set before the fixture is built, so it can be read
    // here while the bases are still being constructed.
    DestroyingWhatStays() : RegistrationTest(GetParam().addOn) {}
};

TEST_P(DestroyingWhatStays, FailsOnlyWhenSomethingStays) {
    const LeftCase& c = GetParam();
    const auto instance = NewInstance();
    {
        // The denial has to live through the call, so it is held in a local. The closing brace
        // releases it before the key is opened again for the check.
        const Denial denial = c.prepare(driver.DriverKeyPath());
        EXPECT_EQ(c.expected, instance->DestroyLangInformation());
    }
    if (c.stays != nullptr) {
        const std::wstring path = driver.DriverKeyPath() + c.stays;
        EXPECT_TRUE(c.staysValue != nullptr ? lmwtest::ValueExists(path, c.staysValue)
                                            : lmwtest::KeyExists(path));
    }
}

Denial Nothing(const std::wstring&) {
    return nullptr;
}
Denial LanguageKey(const std::wstring& driverKey) {
    lmwtest::SetDword(driverKey + L"\\Language\\0411", L"LangID", 0x0411);
    return nullptr;
}
Denial UninstallKey(const std::wstring& driverKey) {
    lmwtest::SetDword(driverKey + L"\\UnInstall\\Language", L"SampleRes.0411.dll", 1);
    return nullptr;
}
// A user key with no SelectLang gives the removal nothing to delete, so the add-on that makes
// ChoiceStays fail still yields LMW_OK here.
Denial UserKeyWithoutChoice(const std::wstring& driverKey) {
    lmwtest::SetDword(driverKey + L"\\UserProfile\\first", L"Other", 1);
    return nullptr;
}
// Two user keys, of which just the second holds a choice, so the removal has to deal with a key
// lacking SelectLang as well as one that has it.
Denial Choice(const std::wstring& driverKey) {
    lmwtest::CreateKey(driverKey + L"\\UserProfile\\first");
    lmwtest::SetDword(driverKey + L"\\UserProfile\\second", L"SelectLang", 0x0411);
    return nullptr;
}
Denial ChoiceInAKeyRefusingWrites(const std::wstring& driverKey) {
    Choice(driverKey);
    // Comes after Choice has written SelectLang, because the denied KEY_SET_VALUE right is the one
    // needed to write it.
    return std::make_unique<lmwtest::ScopedKeyDenial>(driverKey + L"\\UserProfile\\second", KEY_SET_VALUE);
}

// The result depends on what is there and not on the add-on alone: RegAddOnNoDeleteKey.dll gives
// LMW_OK when the driver has no keys, but LMW_E_FAIL once a language or uninstall key exists and
// stays.
INSTANTIATE_TEST_SUITE_P(Cases, DestroyingWhatStays, testing::Values(
    LeftCase{"NeverRegistered", L"RegAddOnNoDeleteKey.dll", Nothing, LMW_OK, nullptr, nullptr},
    LeftCase{"NeverRegisteredWithoutEntries", L"RegAddOnNone.dll", Nothing, LMW_OK, nullptr, nullptr},
    LeftCase{"LanguageKeyStays", L"RegAddOnNoDeleteKey.dll", LanguageKey, LMW_E_FAIL,
             L"\\Language\\0411", nullptr},
    LeftCase{"UninstallKeyStays", L"RegAddOnNoDeleteKey.dll", UninstallKey, LMW_E_FAIL,
             L"\\UnInstall\\Language", nullptr},
    LeftCase{"UserKeyWithoutChoice", L"RegAddOnNoDeleteValue.dll", UserKeyWithoutChoice, LMW_OK,
             L"\\UserProfile\\first", L"Other"},
    LeftCase{"ChoiceStays", L"RegAddOnNoDeleteValue.dll", Choice, LMW_E_FAIL,
             L"\\UserProfile\\second", L"SelectLang"},
    LeftCase{"ChoiceInAUserKeyRefusingWrites", L"RegAddOn.dll", ChoiceInAKeyRefusingWrites, LMW_E_FAIL,
             L"\\UserProfile\\second", L"SelectLang"}),
    lmwtest::CaseName());

TEST_F(Removal, DestroyingNeedsAnInitialisedInstance) {
    Register();
    // Cleared after registering, so there is something to destroy and the surviving language key
    // proves that the call stopped early.
    instance->Initialized = 0;
    EXPECT_EQ(LMW_E_FAIL, instance->DestroyLangInformation());
    EXPECT_TRUE(lmwtest::KeyExists(driver.LanguageKeyPath()));
}

// One requested language with the SelectLang bytes expected afterwards. Cases that leave stored
// empty expect the earlier choice to remain.
struct ChangeCase {
    const char* what;
    DWORD language;
    int expected;
    Bytes stored;  // empty: no SelectLang
};

class Change : public Removal, public testing::WithParamInterface<ChangeCase> {};

TEST_P(Change, StoresTheResolvedLanguageForTheConsoleUser) {
    const ChangeCase& c = GetParam();
    Register();
    // An earlier choice that no successful case stores, so an untouched value can be told from a
    // rewritten one.
    lmwtest::SetDword(UserKeyPath(), L"SelectLang", 0x0409);
    // Drops the calls made during registration, so that WritingCalls counts those of
    // ChangeLanguage alone.
    driver.ResetAddOnCalls();
    EXPECT_EQ(c.expected, instance->ChangeLanguage(c.language));
    EXPECT_EQ(c.stored.empty() ? DwordBytes(0x0409) : c.stored, StoredDword(UserKeyPath(), L"SelectLang"));
    if (c.stored.empty()) {
        EXPECT_EQ(0, WritingCalls());
    }
}

// The request is cut to its low 16 bits: 0xABCD0407 becomes 0x0407. 0x0807 shares primary language
// 0x07 with the installed 0x0407 and is stored as that, not as requested. 0x7FFF is stored as it
// is. 0x0412 and 0xFFFF resolve to nothing, so the call fails and 0x0409 stays.
INSTANTIATE_TEST_SUITE_P(Cases, Change, testing::Values(
    ChangeCase{"Installed", 0x0411, LMW_OK, DwordBytes(0x0411)},
    ChangeCase{"InstalledInTheLowBits", 0xABCD0407, LMW_OK, DwordBytes(0x0407)},
    ChangeCase{"Automatic", 0x7FFF, LMW_OK, DwordBytes(0x7FFF)},
    ChangeCase{"OtherVariant", 0x0807, LMW_OK, DwordBytes(0x0407)},
    ChangeCase{"Unresolvable", 0x0412, LMW_E_LANGNOTINSTALLED, {}},
    ChangeCase{"None", 0xFFFF, LMW_E_LANGNOTINSTALLED, {}}),
    lmwtest::CaseName());

TEST_F(Removal, ChangingCreatesTheUserKeyAndTheUserProfileKey) {
    Register();
    // Guards the premise: registration alone does not create UserProfile, so ChangeLanguage has
    // to.
    ASSERT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath() + L"\\UserProfile"));
    EXPECT_EQ(LMW_OK, instance->ChangeLanguage(0x0407));
    EXPECT_EQ(DwordBytes(0x0407), StoredDword(UserKeyPath(), L"SelectLang"));
}

TEST_F(Removal, ChangingWithoutAUserNameWritesNothing) {
    Register();
    // Stays in force to the end of the test, so ChangeLanguage finds no user name to build a key
    // from and must fail before it writes.
    lmwtest::ScopedUserName noName(nullptr);
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_E_FAIL, instance->ChangeLanguage(0x0407));
    EXPECT_EQ(0, WritingCalls());
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath() + L"\\UserProfile"));
}

class ChangingWithoutSetValue : public lmwtest::RegistrationTest {
protected:
    ChangingWithoutSetValue() : RegistrationTest(L"RegAddOnNoSetValue.dll") {}
};

TEST_F(ChangingWithoutSetValue, FailsWhenTheChoiceIsNotSet) {
    EXPECT_EQ(LMW_E_FAIL, NewInstance()->ChangeLanguage(LMW_LANGID_AUTO));
    EXPECT_FALSE(lmwtest::ValueExists(UserKeyPath(), L"SelectLang"));
}

TEST_F(Removal, AHandleKeepsItsLanguageWhileANewOneFollowsTheChoice) {
    Register();
    const WORD settled = instance->InstanceLangID;
    // The test would prove nothing if the instance already ran in the language chosen next.
    ASSERT_NE(0x0407, settled);
    ASSERT_EQ(LMW_OK, instance->ChangeLanguage(0x0407));
    EXPECT_EQ(settled, instance->InstanceLangID);
    WORD current = 0;
    ASSERT_EQ(LMW_OK, instance->GetCurrentLanguage(&current));
    EXPECT_EQ(settled, current);
    // A new instance picks up the stored choice, while the first one keeps the language it settled
    // on.
    EXPECT_EQ(0x0407, NewInstance()->InstanceLangID);
}

}  // namespace
