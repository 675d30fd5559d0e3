// The dispatch of the information kinds: argument rules, the language values, and the
// printer region identifier and current region as texts.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"
#include "unit/InformationFixture.h"

namespace {

using lmwtest::Answer;
using lmwtest::InformationTest;

using InformationKinds = InformationTest;

TEST_F(InformationKinds, UnknownKindsAreRefused) {
    DWORD subKind = LMW_LANGVALUE_CORE;
    for (DWORD kind : {0u, 8u, 0xFFFFFFFFu}) {
        EXPECT_EQ(LMW_E_INVALIDKIND, Ask(kind, &subKind, 16, 4).result) << kind;
    }
}

TEST_F(InformationKinds, MissingOrMalformedArgumentsGiveInvalidArgumentAndLeaveTheSize) {
    DWORD subKind = LMW_LANGVALUE_CORE;
    DWORD zero = 0;
    DWORD nine = 9;
    const LMWInfoRequest noKey{nullptr, L"V"};
    const LMWInfoRequest noValue{L"S", nullptr};
    struct Refused {
        const char* what;
        DWORD kind;
        const void* in;
        DWORD inSize;
    };
    const Refused refused[] = {
        {"LanguageValueInSizeTwo", LMW_INFO_LANGUAGE_VALUE, &subKind, 2},
        {"LanguageValueWithoutSubKind", LMW_INFO_LANGUAGE_VALUE, nullptr, 4},
        {"SubKindZero", LMW_INFO_LANGUAGE_VALUE, &zero, 4},
        {"SubKindNine", LMW_INFO_LANGUAGE_VALUE, &nine, 4},
        {"InkWithoutValueName", LMW_INFO_INK, nullptr, 0},
        {"UrlWithoutRequest", LMW_INFO_URL, nullptr, 0},
        {"UrlWithoutKeyName", LMW_INFO_URL, &noKey, 0},
        {"UrlWithoutValueName", LMW_INFO_URL, &noValue, 0},
        {"StringWithoutRequest", LMW_INFO_STRING, nullptr, 0},
        {"StringWithoutKeyName", LMW_INFO_STRING, &noKey, 0},
        {"StringWithoutValueName", LMW_INFO_STRING, &noValue, 0},
    };
    for (const Refused& c : refused) {
        const Answer answer = Ask(c.kind, c.in, 16, c.inSize);
        EXPECT_EQ(LMW_E_INVALIDARG, answer.result) << c.what;
        EXPECT_EQ(16u, answer.size) << c.what;
    }
    WORD value = 0;
    EXPECT_EQ(LMW_E_INVALIDARG,
              instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, &value, nullptr));
    for (DWORD kind : {2u, 3u, 4u, 5u, 6u, 7u}) {
        const LMWInfoRequest request{L"S", L"V"};
        const void* in = kind == 2 ? static_cast<const void*>(L"V") : &request;
        EXPECT_EQ(LMW_E_INVALIDARG,
                  instance->GetInformation(kind, const_cast<void*>(in), 0, nullptr, nullptr))
            << kind;
    }
}

TEST_F(InformationKinds, AStringRequestWithoutValueNameReadsNothing) {
    SetRecordedRegion(L"J");
    driver.ResetAddOnCalls();
    const LMWInfoRequest request{L"Names", nullptr};
    EXPECT_EQ(LMW_E_INVALIDARG, Ask(LMW_INFO_STRING, &request).result);
    EXPECT_EQ(0, driver.AddOnCalls(4));
}

struct LanguageValueCase {
    const char* what;
    DWORD subKind;
    DWORD expected;
    DWORD bytes;
};

class LanguageValue : public InformationTest, public testing::WithParamInterface<LanguageValueCase> {
protected:
    void SetUp() override {
        InformationTest::SetUp();
        lmwtest::LanguageSetup(driver).SetInstallDefaultLang(0x0407);
    }
};

TEST_P(LanguageValue, AnswersTheValueWithItsFixedSize) {
    const LanguageValueCase& c = GetParam();
    DWORD subKind = c.subKind;
    DWORD value = 0xAAAAAAAA;
    DWORD size = 0;  // not examined on entry
    EXPECT_EQ(LMW_OK, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, &value, &size));
    EXPECT_EQ(c.bytes, size);
    const DWORD mask = c.bytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
    EXPECT_EQ(c.expected, value & mask);
    if (c.bytes == 2) {
        EXPECT_EQ(0xAAAA0000u, value & 0xFFFF0000u);
    }
    size = 0;
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, nullptr, &size));
    EXPECT_EQ(c.bytes, size);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageValue, testing::Values(
    LanguageValueCase{"Core", LMW_LANGVALUE_CORE, 0x0409, 2},
    LanguageValueCase{"InstallDefault", LMW_LANGVALUE_INSTALL_DEFAULT, 0x0407, 2},
    LanguageValueCase{"Current", LMW_LANGVALUE_CURRENT, 0x0411, 2},
    LanguageValueCase{"AutoSwitchOff", LMW_LANGVALUE_AUTO_SWITCH, 0, 4}),
    lmwtest::CaseName());

TEST_F(InformationKinds, TheAutoSwitchOnIsOne) {
    driver.SetDriverIni(L"LMCAuto", L"1");
    DWORD subKind = LMW_LANGVALUE_AUTO_SWITCH;
    int on = 0;
    DWORD size = 0;
    EXPECT_EQ(LMW_OK, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, &on, &size));
    EXPECT_EQ(1, on);
    EXPECT_EQ(4u, size);
}

TEST(InformationKindsWithoutLanguages, AnUnreadableValueLeavesSizeUntouched) {
    lmwtest::TestDriver driver;
    auto instance = driver.MakeInstance();
    DWORD subKind = LMW_LANGVALUE_CORE;
    WORD value = 0x1234;
    DWORD size = 99;
    EXPECT_EQ(LMW_E_FAIL, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, &value, &size));
    EXPECT_EQ(0x1234, value);
    EXPECT_EQ(99u, size);
}

TEST_F(InformationKinds, TheArraysComeFromTheirOperations) {
    lmwtest::LanguageSetup(driver).StoreInstalledLangIDs({0x0409, 0x0411});
    DWORD subKind = LMW_LANGVALUE_INSTALLED;
    WORD ids[8] = {};
    DWORD size = sizeof(ids);
    ASSERT_EQ(LMW_OK, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, ids, &size));
    EXPECT_EQ(0x0409, ids[0]);
    subKind = LMW_LANGVALUE_RECORDS;
    size = 0;
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, nullptr, &size));
    EXPECT_EQ(0u, size % sizeof(LMWLangRecord));
    EXPECT_NE(0u, size);
}

TEST_F(InformationKinds, ThePrinterRegionIdentifierExistsOnlyInMode2) {
    EXPECT_EQ(LMW_E_FAIL, Ask(LMW_INFO_PRINTER_REGION_ID, nullptr, 8).result);
    AsPrinter(L"EU2");
    const Answer answer = Ask(LMW_INFO_PRINTER_REGION_ID, nullptr, 8);
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"EU2", answer.text);
    EXPECT_EQ(4u, answer.size);
    const Answer sized = Ask(LMW_INFO_PRINTER_REGION_ID, nullptr, 0);
    EXPECT_EQ(LMW_E_MOREDATA, sized.result);
    EXPECT_EQ(4u, sized.size);
}

TEST_F(InformationKinds, TheCurrentRegionByTheTwoCallProtocol) {
    SetRecordedRegion(L"W");
    const Answer tooSmall = Ask(LMW_INFO_CURRENT_REGION, nullptr, 1);
    EXPECT_EQ(LMW_E_MOREDATA, tooSmall.result);
    EXPECT_EQ(L"", tooSmall.text);
    EXPECT_EQ(2u, tooSmall.size);
    const Answer fits = Ask(LMW_INFO_CURRENT_REGION, nullptr, 2);
    EXPECT_EQ(LMW_OK, fits.result);
    EXPECT_EQ(L"W", fits.text);
    EXPECT_EQ(2u, fits.size);
    const Answer sized = Ask(LMW_INFO_CURRENT_REGION, nullptr, 0);
    EXPECT_EQ(LMW_E_MOREDATA, sized.result);
    EXPECT_EQ(2u, sized.size);
}

}  // namespace
