// Faults that the hostile-input run found, each held down by a case of its own.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"

namespace {

using lmwtest::TestDriver;

struct LongNameCase {
    const char* what;
    int mode;
    bool longDriverName;
    size_t length;
    const wchar_t* prefix;
};

class InitializeWithLongNames : public testing::TestWithParam<LongNameCase> {
protected:
    lmwtest::LmwLibrary lmw;
    TestDriver driver;
};

TEST_P(InitializeWithLongNames, EndsWithAResultAndKeepsNothingLoaded) {
    const LongNameCase& c = GetParam();
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    const std::wstring longText = c.prefix + std::wstring(c.length, L'V');
    LMWInitParam param = driver.InitParam();
    if (c.longDriverName) {
        param.DriverName = longText.c_str();
    } else {
        param.IniFilePath = longText.c_str();
    }
    LMWHANDLE handle = nullptr;
    const int result = lmw.Initialize(c.mode, &param, &handle);
    EXPECT_TRUE(result == LMW_OK || result == LMW_E_FAIL) << result;
    if (handle != nullptr) {
        EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
    }
    EXPECT_EQ(nullptr, GetModuleHandleW((driver.Folder() + L"AddOn.dll").c_str()));
}

INSTANTIATE_TEST_SUITE_P(, InitializeWithLongNames,
                         testing::Values(LongNameCase{"DriverName70000Mode1", 1, true, 70000, L""},
                                         LongNameCase{"DriverName70000Mode2", 2, true, 70000, L""},
                                         LongNameCase{"DriverName300Mode1", 1, true, 300, L""},
                                         LongNameCase{"IniPath70000", 2, false, 70000, L"C:\\"},
                                         LongNameCase{"IniPath300", 2, false, 300, L"C:\\"}),
                         lmwtest::CaseName());

}  // namespace

