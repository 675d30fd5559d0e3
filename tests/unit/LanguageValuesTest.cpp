/*
 * Checks how single language settings are read: the core language, the install default, the
 * LMCAuto switch and the LMCLangID2I fallback. Each test writes a registry value or INI text
 * through the fixture, calls one getter and compares the result code and the output. The core
 * language alone has two sources, registry first and INI file second. Outputs start at 0xBEEF in
 * most tests, so a getter that fails must be seen to leave its argument alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

class LanguageValues : public testing::Test {
protected:
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

// One stored CoreLang value and one INI text. Type 0 doubles as the mark for no value, so
// REG_NONE, which is also 0, cannot be used as a case.
struct CoreCase {
    const char* what;
    DWORD type;                  // 0: no CoreLang value
    std::vector<BYTE> stored;
    const wchar_t* ini;          // null: no LMCLangIDI
    int expected;
    WORD coreLangID;
};

class CoreLang : public LanguageValues, public testing::WithParamInterface<CoreCase> {};

TEST_P(CoreLang, IsStoredElseFromTheIniFile) {
    const CoreCase& c = GetParam();
    // Creates the key in all cases, so those without CoreLang test an absent value and not an
    // absent key.
    lmwtest::CreateKey(driver.LanguageKeyPath());
    if (c.type != 0) {
        lmwtest::SetValue(driver.LanguageKeyPath(), L"CoreLang", c.type, c.stored.data(),
                          static_cast<DWORD>(c.stored.size()));
    }
    if (c.ini != nullptr) {
        driver.SetDriverIni(L"LMCLangIDI", c.ini);
    }
    WORD langID = 0xBEEF;
    EXPECT_EQ(c.expected, instance->GetCoreLang(&langID));
    EXPECT_EQ(c.coreLangID, langID);
}

// Lays the value out in little-endian order, as a REG_DWORD is stored: 0x0411 becomes 11 04 00 00.
std::vector<BYTE> Dword(DWORD value) {
    return {LOBYTE(LOWORD(value)), HIBYTE(LOWORD(value)), LOBYTE(HIWORD(value)), HIBYTE(HIWORD(value))};
}

// A stored value is read into a zeroed DWORD and cut to 16 bits: 0x00020409 gives 0x0409, and the
// two bytes 11 04 give 0x0411 whatever the type. Eight bytes do not fit and count as absent, so
// the INI text decides. INI text without hexadecimal digits succeeds with 0, but the text Error is
// a failure although it starts with the digit E.
INSTANTIATE_TEST_SUITE_P(Cases, CoreLang, testing::Values(
    CoreCase{"Stored", REG_DWORD, Dword(0x0411), nullptr, LMW_OK, 0x0411},
    CoreCase{"StoredLowSixteenBits", REG_DWORD, Dword(0x00020409), nullptr, LMW_OK, 0x0409},
    CoreCase{"StoredWinsOverTheIniFile", REG_DWORD, Dword(0x0411), L"0409", LMW_OK, 0x0411},
    CoreCase{"IniWithoutPrefix", 0, {}, L"0409", LMW_OK, 0x0409},
    CoreCase{"IniWithPrefix", 0, {}, L"0x0411", LMW_OK, 0x0411},
    CoreCase{"IniWithoutDigitsIsZero", 0, {}, L"zz", LMW_OK, 0},
    CoreCase{"IniTextError", 0, {}, L"Error", LMW_E_FAIL, 0xBEEF},
    CoreCase{"Nowhere", 0, {}, nullptr, LMW_E_FAIL, 0xBEEF},
    CoreCase{"LargerThanFourBytesIsMissing", REG_QWORD, {0x11, 0x04, 0, 0, 0, 0, 0, 0}, L"0409",
             LMW_OK, 0x0409},
    CoreCase{"ShortValueIsReadIntoZeros", REG_BINARY, {0x11, 0x04}, nullptr, LMW_OK, 0x0411}),
    lmwtest::CaseName());

TEST(CoreLangWithoutEntries, FallsBackToTheIniFile) {
    TestDriver driver(L"RegAddOnNone.dll");
    lmwtest::LanguageSetup(driver).SetCoreLang(0x0411);
    // Differs from the stored 0x0411, so the result shows which source was used.
    driver.SetDriverIni(L"LMCLangIDI", L"0407");
    auto instance = driver.MakeInstance();
    WORD langID = 0;
    EXPECT_EQ(LMW_OK, instance->GetCoreLang(&langID));
    EXPECT_EQ(0x0407, langID);
}

// Adds one possible substitute at a time, first the INI core language, then CoreLang. Neither may
// stand in for the install default, which is then stored as 0x00017FFF and read back as its low 16
// bits, 0x7FFF.
TEST_F(LanguageValues, InstallDefaultIsReadWithoutFallback) {
    WORD langID = 0xBEEF;
    driver.SetDriverIni(L"LMCLangIDI", L"0409");
    EXPECT_EQ(LMW_E_FAIL, instance->GetInstallDefaultLang(&langID));
    languages.SetCoreLang(0x0409);
    EXPECT_EQ(LMW_E_FAIL, instance->GetInstallDefaultLang(&langID));
    EXPECT_EQ(0xBEEF, langID);
    languages.SetInstallDefaultLang(0x00017FFF);
    EXPECT_EQ(LMW_OK, instance->GetInstallDefaultLang(&langID));
    EXPECT_EQ(0x7FFF, langID);
}

struct SwitchCase {
    const char* what;
    const wchar_t* text;  // null: no LMCAuto
    int on;
};

class AutoSwitch : public LanguageValues, public testing::WithParamInterface<SwitchCase> {};

TEST_P(AutoSwitch, IsOnOnlyForTheNumberOne) {
    if (GetParam().text != nullptr) {
        driver.SetDriverIni(L"LMCAuto", GetParam().text);
    }
    EXPECT_EQ(GetParam().on, instance->IsAutoLanguage());
}

// The text is read as a decimal number up to the first character that does not fit, then compared
// with 1. So 01 and 1 yes turn the switch on, while 0x1 stops at the x with 0 and leaves it off.
INSTANTIATE_TEST_SUITE_P(Cases, AutoSwitch, testing::Values(
    SwitchCase{"One", L"1", 1},
    SwitchCase{"LeadingZero", L"01", 1},
    SwitchCase{"DigitsThenText", L"1 yes", 1},
    SwitchCase{"Zero", L"0", 0},
    SwitchCase{"Two", L"2", 0},
    SwitchCase{"Empty", L"", 0},
    SwitchCase{"Text", L"on", 0},
    SwitchCase{"Hexadecimal", L"0x1", 0},
    SwitchCase{"Missing", nullptr, 0}),
    lmwtest::CaseName());

struct FallbackCase {
    const char* what;
    const wchar_t* text;  // null: no LMCLangID2I
    int expected;
    WORD langID;
};

class AutoFallback : public LanguageValues, public testing::WithParamInterface<FallbackCase> {};

TEST_P(AutoFallback, IsHexadecimalText) {
    if (GetParam().text != nullptr) {
        driver.SetDriverIni(L"LMCLangID2I", GetParam().text);
    }
    WORD langID = 0xBEEF;
    EXPECT_EQ(GetParam().expected, instance->GetAutoFallbackLang(&langID));
    EXPECT_EQ(GetParam().langID, langID);
}

// The text is hexadecimal with or without 0x, and the low 16 bits are kept: 10411 is 0x10411 and
// gives 0x0411. As with the core language, zz succeeds with 0, while Error fails like an absent
// key.
INSTANTIATE_TEST_SUITE_P(Cases, AutoFallback, testing::Values(
    FallbackCase{"Plain", L"0409", LMW_OK, 0x0409},
    FallbackCase{"Prefixed", L"0x0c04", LMW_OK, 0x0C04},
    FallbackCase{"LowSixteenBits", L"10411", LMW_OK, 0x0411},
    FallbackCase{"NoDigits", L"zz", LMW_OK, 0},
    FallbackCase{"Error", L"Error", LMW_E_FAIL, 0xBEEF},
    FallbackCase{"Missing", nullptr, LMW_E_FAIL, 0xBEEF}),
    lmwtest::CaseName());

}  // namespace
