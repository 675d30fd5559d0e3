#include <gtest/gtest.h>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

class Setup : public testing::Test {
protected:
    void SetUp() override { driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC"); }

    LMWInitParam Param() const {
        LMWInitParam param = driver.InitParam();
        param.Flags = 0xFFFFFFFF;
        param.PrinterHandle = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x1234));
        return param;
    }

    TestDriver driver;
    CLMWrapper instance;
};

TEST_F(Setup, Mode1CopiesTheDriverAndIgnoresThePrinter) {
    const LMWInitParam param = Param();
    ASSERT_EQ(LMW_OK, instance.InitializeMode1(&param));
    EXPECT_EQ(1, instance.Initialized);
    EXPECT_EQ(1, instance.Mode);
    EXPECT_NE(nullptr, instance.AddOnModule);
    EXPECT_NE(nullptr, instance.ModuleList);
    EXPECT_NE(nullptr, instance.TSAPI);  // Wine reports a system after 5.1
    EXPECT_EQ(nullptr, instance.UIModule);
    EXPECT_EQ(driver.Name(), instance.DriverName);
    EXPECT_EQ(driver.IniPath(), instance.IniFilePath);
    EXPECT_TRUE(instance.PrinterName.empty());
    EXPECT_EQ(nullptr, instance.PrinterHandle);
    EXPECT_EQ(0u, instance.Flags);
}

TEST_F(Setup, Mode2KeepsThePrinterWithoutLoadingTheUserInterfaceModule) {
    driver.SetDriverIni(L"UIModuleI64", L"Missing.dll");
    const LMWInitParam param = Param();
    ASSERT_EQ(LMW_OK, instance.InitializeMode2(&param));
    EXPECT_EQ(2, instance.Mode);
    EXPECT_EQ(1, instance.Initialized);
    EXPECT_NE(nullptr, instance.UIModule);
    EXPECT_EQ(L"Printer", instance.PrinterName);
    EXPECT_EQ(param.PrinterHandle, instance.PrinterHandle);
    EXPECT_EQ(0xFFFFFFFFu, instance.Flags);
}

TEST_F(Setup, Mode2WithoutPrinterNameFailsAfterTheSharedSetUp) {
    LMWInitParam param = Param();
    param.PrinterName = nullptr;
    EXPECT_EQ(LMW_E_INVALIDARG, instance.InitializeMode2(&param));
    EXPECT_EQ(0, instance.Initialized);
    EXPECT_NE(nullptr, instance.AddOnModule);
    EXPECT_EQ(nullptr, instance.UIModule);
}

TEST_F(Setup, ANullRecordIsRefusedInBothModes) {
    EXPECT_EQ(LMW_E_INVALIDARG, instance.InitializeMode1(nullptr));
    EXPECT_EQ(LMW_E_INVALIDARG, instance.InitializeMode2(nullptr));
    EXPECT_EQ(LMW_E_INVALIDARG, instance.Initialize(nullptr));
    EXPECT_EQ(LMW_E_INVALIDARG, instance.InitializeUIModule(nullptr));
}

TEST(SetupLongIniPath, StoresTheWholePathAndLeavesTheUserInterfaceModuleUnavailable) {
    TestDriver driver;
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    // Steps that lead back to the same folder lengthen the path to 260 characters while its
    // folder still splits (at most 255) and the add-on module's path still loads.
    std::wstring folder = driver.Folder();
    if ((250 - folder.size()) % 2 != 0) {
        folder += L"x\\..\\";
    }
    while (folder.size() < 250) {
        folder += L".\\";
    }
    const std::wstring longIni = folder + L"Driver.ini";
    ASSERT_GT(longIni.size(), 259u);
    LMWInitParam param = driver.InitParam();
    param.IniFilePath = longIni.c_str();
    CLMWrapper instance;
    ASSERT_EQ(LMW_OK, instance.InitializeMode2(&param));
    EXPECT_EQ(longIni, instance.IniFilePath);
    // Cut, the path would name another file; the user-interface module stays unavailable.
    EXPECT_EQ(L"", std::wstring(instance.UIModule->IniFilePath()));
    EXPECT_EQ(kUIModuleUnavailable, instance.UIModule->CallFunction(12, nullptr, nullptr));
}

struct LanguageCase {
    const char* what;
    WORD wanted;
    bool registered;        // Language key with core 0409 and 0409, 0411, 0404 installed
    DWORD installDefault;   // 0: none stored
    WORD expected;
};

class SetupInstanceLanguage : public Setup, public testing::WithParamInterface<LanguageCase> {};

TEST_P(SetupInstanceLanguage, IsDecidedOnce) {
    const LanguageCase& c = GetParam();
    if (c.registered) {
        lmwtest::SetDword(driver.LanguageKeyPath(), L"CoreLang", 0x0409);
        lmwtest::SetLangIds(driver.LanguageKeyPath(), L"InstalledLangIDs", {0x0409, 0x0409, 0x0411, 0x0404});
    }
    if (c.installDefault != 0) {
        lmwtest::SetDword(driver.LanguageKeyPath(), L"InstallDefaultLang", c.installDefault);
    }
    LMWInitParam param = Param();
    param.WantedLangID = c.wanted;
    ASSERT_EQ(LMW_OK, instance.InitializeMode1(&param));
    EXPECT_EQ(c.expected, instance.InstanceLangID);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupInstanceLanguage, testing::Values(
    LanguageCase{"WantedInstalled", 0x0411, true, 0, 0x0411},
    LanguageCase{"WantedResolvesToAFallback", 0x0C04, true, 0, 0x0404},
    LanguageCase{"Automatic", 0x7FFF, false, 0, 0x7FFF},
    LanguageCase{"NotInstalledTakesTheCurrentLanguage", 0x0407, true, 0x0411, 0x0411},
    LanguageCase{"NotInstalledAndNothingDecidedStaysNone", 0x0407, false, 0, 0xFFFF}),
    lmwtest::CaseName());

}  // namespace
