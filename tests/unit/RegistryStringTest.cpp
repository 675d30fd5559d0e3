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
