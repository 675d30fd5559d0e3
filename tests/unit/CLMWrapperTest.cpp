/*
 * Checks both ends of an instance's life: the values its fields have after construction, and what
 * its destruction releases and what it leaves alone.
 */
#include <gtest/gtest.h>

#include "core/CLMWrapper.h"
#include "platform/UniqueHandle.h"
#include "support/TestDriver.h"

namespace {

TEST(CLMWrapper, StartsEmpty) {
    CLMWrapper instance;
    EXPECT_EQ(0, instance.Initialized);
    EXPECT_EQ(-1, instance.Mode);
    EXPECT_EQ(nullptr, instance.AddOnModule);
    EXPECT_EQ(nullptr, instance.TSAPI);
    EXPECT_EQ(nullptr, instance.ModuleList);
    EXPECT_EQ(nullptr, instance.UIModule);
    EXPECT_EQ(nullptr, instance.LanguageKeyMap);
    EXPECT_TRUE(instance.DriverName.empty());
    EXPECT_TRUE(instance.IniFilePath.empty());
    EXPECT_EQ(0xFFFF, instance.InstanceLangID);
    EXPECT_TRUE(instance.PrinterName.empty());
    EXPECT_EQ(nullptr, instance.PrinterHandle);
    EXPECT_EQ(0u, instance.Flags);
    EXPECT_TRUE(instance.PrinterRegionId.empty());
}

TEST(CLMWrapper, DestructionFreesTheModulesItLoadedAndLeavesThePrinterHandle) {
    lmwtest::TestDriver driver;
    // An event stands in for the printer handle, since GetHandleInformation can tell whether it is
    // still open.
    lmw::UniqueHandle borrowed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    {
        auto instance = driver.MakeInstance();
        instance->PrinterHandle = borrowed.get();
        // Shows that the module was loaded, without which the check after the block would prove
        // nothing.
        ASSERT_NE(nullptr, GetModuleHandleW((driver.Folder() + L"AddOn.dll").c_str()));
    }
    // The block has ended, so the instance is already destroyed here.
    EXPECT_EQ(nullptr, GetModuleHandleW((driver.Folder() + L"AddOn.dll").c_str()));
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(borrowed.get(), &flags));
}

}  // namespace
