#include <gtest/gtest.h>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;
using Text = std::unique_ptr<wchar_t[]>;

class ReadRegistryString : public testing::Test {
protected:
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    std::wstring key = driver.DriverKeyPath() + L"\\Strings";
};

TEST_F(ReadRegistryString, ReadsAStringValue) {
    lmwtest::SetString(key, L"Name", L"Value text");
    Text text;
    ASSERT_EQ(LMW_OK, instance->ReadRegistryString(key.c_str(), L"Name", &text));
    EXPECT_STREQ(L"Value text", text.get());
}

struct RawCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    const wchar_t* expected;
};

class ReadRegistryStringRaw : public ReadRegistryString,
                              public testing::WithParamInterface<RawCase> {};

TEST_P(ReadRegistryStringRaw, TerminatesWhatIsStored) {
    const RawCase& c = GetParam();
    lmwtest::SetValue(key, L"Raw", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
    Text text;
    ASSERT_EQ(LMW_OK, instance->ReadRegistryString(key.c_str(), L"Raw", &text));
    EXPECT_STREQ(c.expected, text.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRegistryStringRaw, testing::Values(
    RawCase{"StringWithoutTerminator", REG_SZ, {'a', 0, 'b', 0, 'c', 0}, L"abc"},
    RawCase{"BinaryWithoutTerminator", REG_BINARY, {'x', 0, 'y', 0}, L"xy"},
    RawCase{"OddByteCount", REG_BINARY, {'x', 0, 'y'}, L"xy"},
    RawCase{"Dword", REG_DWORD, {'A', 0, 'B', 0}, L"AB"}),
    lmwtest::CaseName());

TEST_F(ReadRegistryString, AnEmptyValueFailsAndLeavesNoBuffer) {
    lmwtest::SetValue(key, L"Empty", REG_SZ, nullptr, 0);
    Text text;
    EXPECT_EQ(LMW_E_FAIL, instance->ReadRegistryString(key.c_str(), L"Empty", &text));
    EXPECT_EQ(nullptr, text);
}

TEST_F(ReadRegistryString, AMissingKeyOrValueFails) {
    Text text;
    EXPECT_EQ(LMW_E_FAIL, instance->ReadRegistryString(key.c_str(), L"Name", &text));
    lmwtest::CreateKey(key);
    EXPECT_EQ(LMW_E_FAIL, instance->ReadRegistryString(key.c_str(), L"Name", &text));
    EXPECT_EQ(nullptr, text);
}

TEST_F(ReadRegistryString, RefusesMissingArgumentsAndAnOccupiedOutPointer) {
    lmwtest::SetString(key, L"Name", L"Value");
    Text text;
    EXPECT_EQ(LMW_E_INVALIDARG, instance->ReadRegistryString(nullptr, L"Name", &text));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->ReadRegistryString(key.c_str(), nullptr, &text));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->ReadRegistryString(key.c_str(), L"Name", nullptr));

    text.reset(new wchar_t[2]{L'k', L'\0'});
    wchar_t* held = text.get();
    EXPECT_EQ(LMW_E_INVALIDARG, instance->ReadRegistryString(key.c_str(), L"Name", &text));
    EXPECT_EQ(held, text.get());
    EXPECT_STREQ(L"k", text.get());
}

}  // namespace

namespace {

// A module that reports more bytes than any registry value can hold is refused before a
// buffer is sized from it; such sizes once wrapped to a buffer of one character.
struct ReportedSizeCase {
    const char* what;
    const wchar_t* valueName;  // the fixture reports the size that follows the colon
};

class ReadRegistryStringReportedSize : public testing::TestWithParam<ReportedSizeCase> {
protected:
    lmwtest::TestDriver driver{L"RegAddOnReportedSize.dll"};
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    std::wstring key = driver.DriverKeyPath() + L"\\Strings";
};

TEST_P(ReadRegistryStringReportedSize, IsRefused) {
    const ReportedSizeCase& c = GetParam();
    lmwtest::SetString(key, c.valueName, L"stored text");
    Text text;
    EXPECT_EQ(LMW_E_FAIL, instance->ReadRegistryString(key.c_str(), c.valueName, &text));
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(1, driver.AddOnCalls(11)) << "only the size is asked";
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7)) << "the key is closed";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRegistryStringReportedSize, testing::Values(
    ReportedSizeCase{"Largest", L"ReportedSize:FFFFFFFF"},
    ReportedSizeCase{"LargestEven", L"ReportedSize:FFFFFFFE"},
    ReportedSizeCase{"JustBeyondWhatAValueHolds", L"ReportedSize:80000000"}),
    lmwtest::CaseName());

TEST(ReadRegistryStringReportedSizeWithin, AnOverstatedSizeWithinTheLimitStillReads) {
    lmwtest::TestDriver driver{L"RegAddOnReportedSize.dll"};
    auto instance = driver.MakeInstance();
    const std::wstring key = driver.DriverKeyPath() + L"\\Strings";
    lmwtest::SetString(key, L"ReportedSize:400", L"stored text");
    Text text;
    ASSERT_EQ(LMW_OK, instance->ReadRegistryString(key.c_str(), L"ReportedSize:400", &text));
    EXPECT_STREQ(L"stored text", text.get());
}

}  // namespace
