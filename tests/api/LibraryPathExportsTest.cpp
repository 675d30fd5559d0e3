// LMWGetLibraryPath as a driver calls it: the language variant of a resource library.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

// One row of the table: the INI value, what lies in the driver's folder and the path that must
// come back. A null in existing means that nothing is created.
struct VariantCase {
    const char* what;
    WORD language;             // the instance language asked for at initialisation
    const wchar_t* iniValue;
    const wchar_t* existing;   // a file made in the driver's folder, or null
    bool existingIsFolder;
    const wchar_t* expected;   // relative to the driver's folder
};

class LibraryPathExport : public testing::TestWithParam<VariantCase> {
protected:
    void SetUp() override {
        driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
        lmwtest::SetDword(driver.LanguageKeyPath(), L"CoreLang", 0x0409);
        // Each language that the rows ask for is in this list, so a plain path in the answer is
        // never due to a language that is not installed.
        lmwtest::SetLangIds(driver.LanguageKeyPath(), L"InstalledLangIDs",
                            {0x0409, 0x0409, 0x0411, 0x0C04});
    }

    LMWHANDLE Initialize(WORD language) {
        LMWInitParam param = driver.InitParam();
        param.WantedLangID = language;
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));
        return handle;
    }

    lmwtest::LmwLibrary lmw;
    TestDriver driver;
};

TEST_P(LibraryPathExport, ReturnsTheVariantOnlyWhenItApplies) {
    const VariantCase& c = GetParam();
    driver.SetIni(L"Resources", L"UIResource", c.iniValue);
    if (c.existing != nullptr) {
        const std::wstring path = driver.Folder() + c.existing;
        if (c.existingIsFolder) {
            CreateDirectoryW(path.c_str(), nullptr);
        } else {
            lmwtest::WriteTextFile(path, "resource");
        }
    }
    LMWHANDLE handle = Initialize(c.language);
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    // Success does not depend on a file being there: the rows that create nothing expect LMW_OK
    // too.
    EXPECT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", buffer, &size));
    const std::wstring expected = driver.Folder() + c.expected;
    EXPECT_EQ(expected, buffer);
    // The size counts the terminator. With an empty INI value the path is the folder alone, and
    // the size is its length plus 1.
    EXPECT_EQ(expected.size() + 1, size);
    lmw.UnInitialize(handle);
}

// The variant puts the language before the last dot as four lower-case hex digits: 0x0C04 turns
// Res.dll into Res.0c04.dll, and 0x0411 turns Res into Res.0411. It is returned only if that name
// exists and the language is not the core one, so 0x0409 gives Res.dll although Res.0409.dll is
// present.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryPathExport, testing::Values(
    VariantCase{"BeforeTheExtension", 0x0411, L"Res.dll", L"Res.0411.dll", false, L"Res.0411.dll"},
    VariantCase{"WithoutExtension", 0x0411, L"Res", L"Res.0411", false, L"Res.0411"},
    VariantCase{"BeforeTheLastDot", 0x0411, L"Res.x.dll", L"Res.x.0411.dll", false, L"Res.x.0411.dll"},
    VariantCase{"LowerCaseDigits", 0x0C04, L"Res.dll", L"Res.0c04.dll", false, L"Res.0c04.dll"},
    VariantCase{"AFolderCounts", 0x0411, L"Res.dll", L"Res.0411.dll", true, L"Res.0411.dll"},
    VariantCase{"VariantAbsent", 0x0411, L"Res.dll", nullptr, false, L"Res.dll"},
    VariantCase{"CoreLanguageKeepsThePlainPath", 0x0409, L"Res.dll", L"Res.0409.dll", false, L"Res.dll"},
    VariantCase{"InASubfolder", 0x0411, L"sub\\Res.dll", nullptr, false, L"sub\\Res.dll"},
    VariantCase{"EmptyValueIsTheFolder", 0x0411, L"", nullptr, false, L""}),
    lmwtest::CaseName());

}  // namespace
