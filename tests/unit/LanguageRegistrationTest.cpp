#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "RegistrationFixture.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"

namespace {

using lmwtest::DwordBytes;
using lmwtest::LangIDBytes;
using lmwtest::LanguageSection;
using lmwtest::TextBytes;
using Bytes = std::vector<BYTE>;

StringComponent* Leaf(const wchar_t* text) {
    return new StringComponent(text);
}

StringComposite* Inner(const wchar_t* name, std::initializer_list<StringComponent*> children) {
    auto node = std::make_unique<StringComposite>(name);
    for (StringComponent* child : children) {
        node->Add(child);
    }
    return node.release();
}

// A named value as the definition parser shapes it: an inner node holding the text.
StringComposite* Value(const wchar_t* name, const wchar_t* text) {
    return Inner(name, {Leaf(text)});
}

// `depth` sections named k, each inside the one before, around `content`.
std::string Nested(size_t depth, const std::string& content) {
    std::string text;
    for (size_t level = 0; level < depth; ++level) {
        text += "<Section Name=\"k\">";
    }
    text += content;
    for (size_t level = 0; level < depth; ++level) {
        text += "</Section>";
    }
    return text;
}

std::unique_ptr<StringComposite> Root(std::initializer_list<StringComponent*> children) {
    return std::unique_ptr<StringComposite>(Inner(L"Language", children));
}

class Registration : public lmwtest::RegistrationTest {
protected:
    std::unique_ptr<CLMWrapper> instance = NewInstance();
};

struct ValueCase {
    const char* what;
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* storedName;
    DWORD type;
    Bytes data;
};

class TreeValue : public Registration, public testing::WithParamInterface<ValueCase> {};

TEST_P(TreeValue, IsWrittenWithTheTypeItsNameCallsFor) {
    const ValueCase& c = GetParam();
    const auto root = Root({Inner(L"0411", {Value(c.name, c.text)})});
    ASSERT_EQ(LMW_OK, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    const lmwtest::StoredValue stored = Stored(LanguagePath(L"0411"), c.storedName);
    EXPECT_EQ(c.type, stored.type);
    EXPECT_EQ(c.data, stored.data);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeValue, testing::Values(
    ValueCase{"LangID", L"LangID", L"0411", L"LangID", REG_DWORD, DwordBytes(0x0411)},
    ValueCase{"LangIDWithPrefix", L"LangID", L"0x0411", L"LangID", REG_DWORD, DwordBytes(0x0411)},
    ValueCase{"LangIDWithoutDigits", L"LangID", L"zz", L"LangID", REG_DWORD, DwordBytes(0)},
    ValueCase{"LangIDSpaceAndSign", L"LangID", L" -1", L"LangID", REG_DWORD, DwordBytes(0xFFFFFFFF)},
    ValueCase{"LangIDStopsAtOtherText", L"LangID", L"411 Japanese", L"LangID", REG_DWORD,
              DwordBytes(0x0411)},
    ValueCase{"LangIDOverflowsUp", L"LangID", L"123456789", L"LangID", REG_DWORD,
              DwordBytes(0x7FFFFFFF)},
    ValueCase{"LangIDOverflowsDown", L"LangID", L"-123456789", L"LangID", REG_DWORD,
              DwordBytes(0x80000000)},
    ValueCase{"AddRegion", L"AddRegion", L"1", L"AddRegion", REG_DWORD, DwordBytes(1)},
    ValueCase{"AddRegionLowerCaseIsText", L"addregion", L"1", L"addregion", REG_SZ,
              TextBytes(L"1")},
    ValueCase{"LangIDLowerCaseIsText", L"langid", L"0411", L"langid", REG_SZ, TextBytes(L"0411")},
    ValueCase{"Text", L"Name", L"abc", L"Name", REG_SZ, TextBytes(L"abc")},
    ValueCase{"EmptyText", L"Name", L"", L"Name", REG_SZ, TextBytes(L"")}),
    lmwtest::CaseName());

TEST_F(Registration, TextHoldsItsTerminatorInItsSize) {
    const auto root = Root({Inner(L"0411", {Value(L"A", L"abc"), Value(L"B", L"")})});
    ASSERT_EQ(LMW_OK, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    EXPECT_EQ(8u, Stored(LanguagePath(L"0411"), L"A").data.size());
    EXPECT_EQ(2u, Stored(LanguagePath(L"0411"), L"B").data.size());
}

struct RegionCase {
    const char* what;
    const wchar_t* currentRegion;
    const wchar_t* name;
    bool written;
};

class RegionSpecificLangID : public Registration, public testing::WithParamInterface<RegionCase> {};

TEST_P(RegionSpecificLangID, IsWrittenOnlyForTheCurrentRegion) {
    const RegionCase& c = GetParam();
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", c.currentRegion);
    const auto root = Root({Inner(L"0411", {Value(c.name, L"0411"), Value(L"Name", L"Japanese")})});
    EXPECT_EQ(LMW_OK, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    EXPECT_EQ(c.written ? DwordBytes(0x0411) : Bytes{}, StoredDword(LanguagePath(L"0411"), L"LangID"));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(L"0411"), c.name));
    // The walk goes on after a value dropped for another region.
    EXPECT_EQ(TextBytes(L"Japanese"), Stored(LanguagePath(L"0411"), L"Name").data);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionSpecificLangID, testing::Values(
    RegionCase{"SameRegion", L"J", L"LangID:J", true},
    RegionCase{"OtherRegion", L"W", L"LangID:J", false},
    RegionCase{"RegionInOtherCase", L"J", L"LangID:j", false},
    RegionCase{"LongerRegion", L"JA", L"LangID:J", false},
    RegionCase{"AnySeparator", L"J", L"LangID_J", true}),
    lmwtest::CaseName());

TEST_F(Registration, RegionSpecificIdentifiersAskTheRegionOnce) {
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"W");
    const auto root = Root({Inner(L"0411", {Value(L"LangID:J", L"0411"), Value(L"LangID:W", L"0c04")}),
                            Inner(L"0407", {Value(L"LangID:W", L"0407"), Value(L"LangID:A", L"0807")})});
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_OK, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    EXPECT_EQ(1, driver.AddOnCalls(11));
    EXPECT_EQ(DwordBytes(0x0C04), StoredDword(LanguagePath(L"0411"), L"LangID"));
    EXPECT_EQ(DwordBytes(0x0407), StoredDword(LanguagePath(L"0407"), L"LangID"));
}

TEST_F(Registration, TheTreeShapesTheKeys) {
    const auto root = Root({
        Leaf(L"top"),
        Inner(L"Empty", {Inner(L"Deeper", {})}),
        Inner(L"0411", {Inner(L"Ink\\Info", {Value(L"Black", L"BK")})}),
        Inner(L"0407", {Value(L"Name", L"first"), Value(L"Name", L"last")}),
    });
    EXPECT_EQ(LMW_OK, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    // A leaf right below the root lands in the driver key, named after the root.
    EXPECT_EQ(TextBytes(L"top"), Stored(driver.DriverKeyPath(), L"Language").data);
    EXPECT_FALSE(lmwtest::KeyExists(LanguagePath(L"Empty")));
    EXPECT_EQ(TextBytes(L"BK"), Stored(LanguagePath(L"0411\\Ink\\Info"), L"Black").data);
    EXPECT_EQ(TextBytes(L"last"), Stored(LanguagePath(L"0407"), L"Name").data);
}

TEST_F(Registration, AMissingNodeEndsTheWalk) {
    const auto root = Root({Value(L"First", L"1"), nullptr, Value(L"Second", L"2")});
    EXPECT_EQ(LMW_E_INVALIDARG, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    EXPECT_TRUE(lmwtest::ValueExists(LanguagePath(), L"First"));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(), L"Second"));
}

TEST_F(Registration, WritesTheModulesAndTheDerivedValues) {
    driver.SetDriverIni(L"LMCModuleI", L"Lang.0411.LMC,Lang.0407.LMC,Lang.040D.LMC");
    WriteDefinition(L"Lang.0407.xml", LanguageSection("0407", "<AddRegion>1</AddRegion>") +
                                          "<Section Name=\"VIFInfo\"><Model>S1</Model></Section>");
    WriteDefinition(L"Lang.040D.xml", LanguageSection("040D"));
    instance = NewInstance();
    ASSERT_EQ(LMW_OK, instance->CreateLangInformation(0x0411));

    EXPECT_EQ(DwordBytes(0x0411), StoredDword(LanguagePath(L"0411"), L"LangID"));
    EXPECT_EQ(DwordBytes(1), StoredDword(LanguagePath(L"0407"), L"AddRegion"));
    EXPECT_EQ(TextBytes(L"BK"), Stored(LanguagePath(L"0407\\InkInfo"), L"Black").data);
    // Core language first, then the language keys in enumeration order; Hebrew stays listed
    // whatever the user's language.
    const lmwtest::StoredValue installed = Stored(LanguagePath(), L"InstalledLangIDs");
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), installed.type);
    EXPECT_EQ(LangIDBytes({0x0409, 0x0407, 0x040D, 0x0411}), installed.data);
    EXPECT_EQ(DwordBytes(0x0409), StoredDword(LanguagePath(), L"CoreLang"));
    EXPECT_EQ(DwordBytes(0x0411), StoredDword(LanguagePath(), L"InstallDefaultLang"));
    for (const wchar_t* language : {L"0407", L"040D", L"0411"}) {
        EXPECT_EQ(DwordBytes(0), StoredDword(LanguagePath(language), L"Add-On")) << language;
    }
    EXPECT_TRUE(lmwtest::ValueExists(LanguagePath(L"VIFInfo"), L"Model"));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(L"VIFInfo"), L"Add-On"));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(L"0407\\InkInfo"), L"Add-On"));
}

TEST_F(Registration, ASecondCallReadsAndWritesNothing) {
    ASSERT_EQ(LMW_OK, instance->CreateLangInformation(LMW_LANGID_NONE));
    // Neither the INI file nor the definitions are read again.
    driver.SetDriverIni(L"LMCLangIDI", nullptr);
    DeleteFileW((driver.Folder() + L"Lang.0411.xml").c_str());
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_OK, instance->CreateLangInformation(0x0407));
    EXPECT_EQ(1, driver.AddOnCalls(4));
    EXPECT_EQ(1, driver.AddOnCalls(7));
    EXPECT_EQ(0, driver.AddOnCalls(9) + driver.AddOnCalls(11) + WritingCalls());
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(), L"InstallDefaultLang"));
}

TEST_F(Registration, TheInstalledListEnumeratesTheLanguageKeysOnce) {
    lmwtest::LanguageSetup(driver).AddLanguageKeys({0x0411, 0x0407});
    driver.ResetAddOnCalls();
    ASSERT_EQ(LMW_OK, instance->WriteInstalledLangIDs(LanguagePath()));
    EXPECT_EQ(3, driver.AddOnCalls(9));
    EXPECT_EQ(LangIDBytes({0x0409, 0x0411, 0x0407}), Stored(LanguagePath(), L"InstalledLangIDs").data);
}

TEST_F(Registration, TheInstalledListHoldsManyLanguages) {
    std::vector<WORD> many;
    std::vector<BYTE> expected = LangIDBytes({0x0409});
    for (WORD primary = 1; primary <= 100; ++primary) {
        many.push_back(static_cast<WORD>(0x0400 | primary));
        const Bytes entry = LangIDBytes({many.back()});
        expected.insert(expected.end(), entry.begin(), entry.end());
    }
    lmwtest::LanguageSetup(driver).AddLanguageKeys(many);
    ASSERT_EQ(LMW_OK, instance->WriteInstalledLangIDs(LanguagePath()));
    EXPECT_EQ(expected, Stored(LanguagePath(), L"InstalledLangIDs").data);
}

TEST_F(Registration, AnEmptyModuleListWritesOnlyTheCoreLanguage) {
    instance->ModuleList->ModulePaths.clear();
    EXPECT_EQ(LMW_OK, instance->CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_EQ(DwordBytes(0x0409), StoredDword(LanguagePath(), L"CoreLang"));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(), L"InstalledLangIDs"));
    EXPECT_TRUE(lmwtest::SubKeyNames(LanguagePath()).empty());
    driver.SetDriverIni(L"LMCLangIDI", L"0411");
    EXPECT_EQ(LMW_OK, instance->CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_EQ(DwordBytes(0x0409), StoredDword(LanguagePath(), L"CoreLang"));
}

struct DefaultCase {
    const char* what;
    DWORD language;
    Bytes stored;  // empty: no InstallDefaultLang
};

class InstallDefault : public Registration, public testing::WithParamInterface<DefaultCase> {};

TEST_P(InstallDefault, IsTheResolvedLanguageWhenThereIsOne) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(LMW_OK, instance->CreateLangInformation(c.language));
    EXPECT_EQ(c.stored, StoredDword(LanguagePath(), L"InstallDefaultLang"));
    EXPECT_TRUE(lmwtest::ValueExists(LanguagePath(L"0411"), L"Add-On"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallDefault, testing::Values(
    DefaultCase{"None", 0xFFFF, {}},
    DefaultCase{"NoneInTheLowBits", 0x0001FFFF, {}},
    DefaultCase{"Automatic", 0x7FFF, DwordBytes(0x7FFF)},
    DefaultCase{"Installed", 0x0411, DwordBytes(0x0411)},
    DefaultCase{"InstalledInTheLowBits", 0x00050411, DwordBytes(0x0411)},
    DefaultCase{"CoreLanguage", 0x0409, DwordBytes(0x0409)},
    DefaultCase{"OtherVariant", 0x0807, DwordBytes(0x0407)},
    DefaultCase{"Unresolvable", 0x0412, {}}),
    lmwtest::CaseName());

TEST_F(Registration, WriteInstallDefaultLangAloneAlwaysSucceeds) {
    lmwtest::CreateKey(LanguagePath());
    EXPECT_EQ(LMW_OK, instance->WriteInstallDefaultLang(0x0412, LanguagePath()));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(), L"InstallDefaultLang"));
    // Without the 0xFFFF test of registration, 0xFFFF is merely unresolvable.
    EXPECT_EQ(LMW_OK, instance->WriteInstallDefaultLang(0xFFFF, LanguagePath()));
    EXPECT_FALSE(lmwtest::ValueExists(LanguagePath(), L"InstallDefaultLang"));
}

struct ShortcutCase {
    const char* what;
    const wchar_t* text;  // null: no NotRegShortcut
    bool leftOut;
};

class NotRegShortcut : public Registration, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(NotRegShortcut, LeavesOutTheShortcutStringsWhenItReadsOne) {
    const ShortcutCase& c = GetParam();
    WriteDefinition(L"Lang.0411.xml",
                    LanguageSection("0411", "<Section Name=\"ShortcutInfo.Strings.0411\"><A>x</A></Section>"
                                            "<Section Name=\"AddRegInfo.Strings\"><B>y</B></Section>"
                                            "<Section Name=\"After\"><C>z</C></Section>"));
    if (c.text != nullptr) {
        driver.SetIni(L"ShortcutInfo", L"NotRegShortcut", c.text);
    }
    ASSERT_EQ(LMW_OK, instance->CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_EQ(!c.leftOut, lmwtest::KeyExists(LanguagePath(L"0411\\ShortcutInfo.Strings.0411")));
    EXPECT_EQ(!c.leftOut, lmwtest::KeyExists(LanguagePath(L"0411\\AddRegInfo.Strings")));
    EXPECT_TRUE(lmwtest::ValueExists(LanguagePath(L"0411\\After"), L"C"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NotRegShortcut, testing::Values(
    ShortcutCase{"One", L"1", true},
    ShortcutCase{"LeadingZero", L"01", true},
    ShortcutCase{"SignAndTrailingText", L"+1 yes", true},
    ShortcutCase{"Two", L"2", false},
    ShortcutCase{"Word", L"yes", false},
    ShortcutCase{"Empty", L"", false},
    ShortcutCase{"OneBeyondFifteenCharacters", L"0000000000000001", false},
    ShortcutCase{"Missing", nullptr, false}),
    lmwtest::CaseName());

struct CoreCase {
    const char* what;
    const wchar_t* text;  // null: no LMCLangIDI
    int expected;
    DWORD core;
};

class CoreLang : public Registration, public testing::WithParamInterface<CoreCase> {};

TEST_P(CoreLang, IsTheIniKeyReadAsHexadecimal) {
    const CoreCase& c = GetParam();
    driver.SetDriverIni(L"LMCLangIDI", c.text);
    EXPECT_EQ(c.expected, instance->WriteCoreLang(LanguagePath()));
    EXPECT_EQ(c.expected == LMW_OK ? DwordBytes(c.core) : Bytes{}, StoredDword(LanguagePath(), L"CoreLang"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreLang, testing::Values(
    CoreCase{"Plain", L"0409", LMW_OK, 0x0409},
    CoreCase{"WithPrefix", L"0x0411", LMW_OK, 0x0411},
    CoreCase{"StopsAtOtherText", L"407 German", LMW_OK, 0x0407},
    CoreCase{"Missing", nullptr, LMW_E_FAIL, 0},
    CoreCase{"Zero", L"0", LMW_E_FAIL, 0},
    CoreCase{"NoDigit", L"zz", LMW_E_FAIL, 0},
    CoreCase{"OverflowUp", L"80000000", LMW_E_FAIL, 0},
    CoreCase{"OverflowDown", L"-80000001", LMW_E_FAIL, 0}),
    lmwtest::CaseName());

struct FailedCase {
    const char* what;
    const wchar_t* coreLang;    // null: no LMCLangIDI
    const wchar_t* secondModule;  // the last module; its definition may be missing
    int expected;
    std::string firstDefinition = LanguageSection("0411");
};

class FailedRegistration : public Registration, public testing::WithParamInterface<FailedCase> {};

TEST_P(FailedRegistration, LeavesTheDriverUnregisteredSoTheNextCallRegisters) {
    const FailedCase& c = GetParam();
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"J");
    WriteDefinition(L"Lang.0411.xml", c.firstDefinition);
    driver.SetDriverIni(L"LMCLangIDI", c.coreLang);
    driver.SetDriverIni(L"LMCModuleI", (std::wstring(L"Lang.0411.LMC,") + c.secondModule).c_str());
    instance = NewInstance();
    EXPECT_EQ(c.expected, instance->CreateLangInformation(0x0411));
    EXPECT_FALSE(lmwtest::KeyExists(LanguagePath()));
    // What the walk wrote into the driver key goes too; what was there before stays.
    EXPECT_FALSE(lmwtest::ValueExists(driver.DriverKeyPath(), L"Language"));
    EXPECT_TRUE(lmwtest::ValueExists(driver.DriverKeyPath(), L"InstalledRegion"));

    driver.SetDriverIni(L"LMCLangIDI", L"0409");
    driver.SetDriverIni(L"LMCModuleI", L"Lang.0411.LMC,Lang.0407.LMC");
    instance = NewInstance();
    ASSERT_EQ(LMW_OK, instance->CreateLangInformation(0x0411));
    EXPECT_EQ(LangIDBytes({0x0409, 0x0407, 0x0411}), Stored(LanguagePath(), L"InstalledLangIDs").data);
    EXPECT_EQ(DwordBytes(0x0409), StoredDword(LanguagePath(), L"CoreLang"));
    EXPECT_EQ(DwordBytes(0x0411), StoredDword(LanguagePath(), L"InstallDefaultLang"));
    EXPECT_EQ(DwordBytes(0), StoredDword(LanguagePath(L"0407"), L"Add-On"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRegistration, testing::Values(
    FailedCase{"CoreLanguageMissing", nullptr, L"Lang.0407.LMC", LMW_E_FAIL},
    FailedCase{"CoreLanguageZero", L"0", L"Lang.0407.LMC", LMW_E_FAIL},
    FailedCase{"CoreLanguageOutOfRange", L"80000000", L"Lang.0407.LMC", LMW_E_FAIL},
    FailedCase{"LastDefinitionMissing", L"0409", L"Missing.LMC", LMW_E_FAIL},
    // A leaf at the top of a definition lands in the driver key itself.
    FailedCase{"LeafBelowTheRoot", nullptr, L"Lang.0407.LMC", LMW_E_FAIL,
               LanguageSection("0411") + "<Top/>"},
    // Paths far beyond 260 characters: the registry holds them, so the removal must too.
    FailedCase{"SectionNameOf255", nullptr, L"Lang.0407.LMC", LMW_E_FAIL,
               LanguageSection("0411", "<Section Name=\"" + std::string(255, 'n') + "\"><A>x</A></Section>")},
    FailedCase{"SectionsNestedTwoHundredDeep", nullptr, L"Lang.0407.LMC", LMW_E_FAIL,
               LanguageSection("0411", Nested(200, "<A>x</A>"))}),
    lmwtest::CaseName());

struct UnsetLeafCase {
    const char* what;
    const wchar_t* name;
    bool set;  // false: the leaf is dropped for another region, so nothing is set
};

class TreeWithoutSetValue : public lmwtest::RegistrationTest,
                            public testing::WithParamInterface<UnsetLeafCase> {
protected:
    TreeWithoutSetValue() : RegistrationTest(L"RegAddOnNoSetValue.dll") {}
};

TEST_P(TreeWithoutSetValue, FailsAtTheFirstLeafThatIsNotSet) {
    const UnsetLeafCase& c = GetParam();
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"J");
    const auto instance = NewInstance();
    const auto root = Root({Inner(L"0411", {Value(c.name, L"0411")}), Inner(L"0407", {Value(L"Name", L"x")})});
    EXPECT_EQ(LMW_E_FAIL, instance->WriteLanguageTree(root.get(), driver.DriverKeyPath()));
    // The walk stops at the first leaf that it cannot set; one dropped for another region
    // sets nothing and the walk goes on to the next language, whose text is not set.
    EXPECT_EQ(!c.set, lmwtest::KeyExists(LanguagePath(L"0407")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeWithoutSetValue, testing::Values(
    UnsetLeafCase{"Text", L"Name", true},
    UnsetLeafCase{"Identifier", L"LangID", true},
    UnsetLeafCase{"IdentifierOfTheCurrentRegion", L"LangID:J", true},
    UnsetLeafCase{"IdentifierOfAnotherRegion", L"LangID:W", false}),
    lmwtest::CaseName());

struct UnsetRegistrationCase {
    const char* what;
    bool withModules;  // false: an empty module list, so only the core language is set
};

class RegistrationWithoutSetValue : public lmwtest::RegistrationTest,
                                    public testing::WithParamInterface<UnsetRegistrationCase> {
protected:
    RegistrationWithoutSetValue() : RegistrationTest(L"RegAddOnNoSetValue.dll") {}
};

// An empty language key would count as a registration, and every later call would do nothing.
TEST_P(RegistrationWithoutSetValue, FailsAndLeavesNoLanguageKey) {
    const auto instance = NewInstance();
    if (!GetParam().withModules) {
        instance->ModuleList->ModulePaths.clear();
    }
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(LMW_E_FAIL, instance->CreateLangInformation(0x0411)) << call;
        EXPECT_FALSE(lmwtest::KeyExists(LanguagePath())) << call;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistrationWithoutSetValue, testing::Values(
    UnsetRegistrationCase{"TreeLeaves", true},
    UnsetRegistrationCase{"CoreLanguage", false}),
    lmwtest::CaseName());

// A language key that is there but refuses reading is no registration of this call's making:
// a failed registration must leave it, and what an earlier one wrote in it, alone.
TEST_F(Registration, AFailureKeepsALanguageKeyThatWasThereButDidNotOpen) {
    lmwtest::SetDword(LanguagePath(), L"CoreLang", 0x0411);
    instance->ModuleList->ModulePaths.clear();
    {
        lmwtest::ScopedKeyDenial denial(LanguagePath(), KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS |
                                                            KEY_CREATE_SUB_KEY);
        EXPECT_EQ(LMW_E_FAIL, instance->CreateLangInformation(LMW_LANGID_NONE));
    }
    EXPECT_EQ(DwordBytes(0x0411), StoredDword(LanguagePath(), L"CoreLang"));
}

TEST_F(Registration, NeedsAnInitialisedInstance) {
    instance->Initialized = 0;
    EXPECT_EQ(LMW_E_FAIL, instance->CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_FALSE(lmwtest::KeyExists(LanguagePath()));
}

TEST_F(Registration, MarkingNeedsTheLanguageKey) {
    EXPECT_EQ(LMW_E_FAIL, instance->MarkAddOnLanguages(LanguagePath()));
    EXPECT_FALSE(lmwtest::KeyExists(LanguagePath()));
}

TEST(RegistrationWithoutCreateKey, FailsAtTheFirstLeafWithNothingWritten) {
    lmwtest::ScopedUserName userName(lmwtest::kRegistrationUser);
    lmwtest::TestDriver driver(L"RegAddOnNoCreateKey.dll");
    driver.SetDriverIni(L"LMCModuleI", L"Lang.0411.LMC");
    driver.SetDriverIni(L"LMCLangIDI", L"0409");
    lmwtest::WriteTextFile(driver.Folder() + L"Lang.0411.xml", lmwtest::Definition(LanguageSection("0411")));
    CLMWrapper instance;
    LMWInitParam param = driver.InitParam();
    ASSERT_EQ(LMW_OK, instance.InitializeMode1(&param));
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_E_FAIL, instance.CreateLangInformation(LMW_LANGID_NONE));
    EXPECT_EQ(0, driver.AddOnCalls(15));
    EXPECT_FALSE(lmwtest::KeyExists(driver.LanguageKeyPath()));
}

}  // namespace
