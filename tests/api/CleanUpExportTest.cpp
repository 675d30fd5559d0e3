// LMWCleanUp through lmw.dll, as a driver's uninstaller calls it.
#include <gtest/gtest.h>

#include <string>

#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"
#include "support/TestRegistry.h"

namespace {

TEST(CleanUpExport, RemovesTheRegisteredFilesAndTheFolder) {
    lmwtest::LmwLibrary lmw;
    lmwtest::TestDriver driver;
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    const std::wstring driverFolder = L"C:\\ProgramData\\QUELM\\" + driver.Name();
    const std::wstring folder = driverFolder + L"\\Language";
    CreateDirectoryW(L"C:\\ProgramData\\QUELM", nullptr);
    ASSERT_TRUE(CreateDirectoryW(driverFolder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring uninstallKey = driver.DriverKeyPath() + L"\\UnInstall\\Language";
    for (const wchar_t* name : {L"Lang.LMC", L"0411.Res.dll"}) {
        lmwtest::WriteTextFile(folder + L"\\" + name, "x");
        lmwtest::SetString(uninstallKey, name, L"");
    }

    LMWInitParam param = driver.InitParam();
    LMWHANDLE handle = nullptr;
    ASSERT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));
    EXPECT_EQ(LMW_OK, lmw.CleanUp(handle));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.c_str()));
    EXPECT_FALSE(lmwtest::ValueExists(uninstallKey, L"Lang.LMC"));
    EXPECT_FALSE(lmwtest::ValueExists(uninstallKey, L"0411.Res.dll"));
    EXPECT_EQ(LMW_OK, lmw.CleanUp(handle));  // nothing left to do
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
    lmwtest::DeleteFolderTree(driverFolder);
}

}  // namespace
