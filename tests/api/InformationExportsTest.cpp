// LMWCreateRegionInformation and LMWGetInformation as a driver calls them.
#include <gtest/gtest.h>

#include <string>

#include "support/LanguageSetup.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

namespace {

// Fixture whose registry holds Japanese strings with and without a region suffix. Each test takes
// its handle from Initialize, must release it itself, and reads string answers through Text.
class InformationExports : public testing::Test {
protected:
    void SetUp() override {
        driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
        // J comes first in the list, and it is the region recorded when the caller asks for one
        // that is not listed.
        driver.SetIni(L"Region Setting", L"Region", L"J,W");
        lmwtest::LanguageSetup setup(driver);
        setup.SetCoreLang(0x0409);
        const std::wstring japanese = setup.AddLanguageKey(L"Japanese", 0x0411);
        // The same value name is stored under Names:J and under plain Names, so the text read back
        // shows which key was used: region J gives "regional", while W has no key of its own and
        // gives "plain".
        lmwtest::SetString(japanese + L"\\Names:J", L"Title", L"regional");
        lmwtest::SetString(japanese + L"\\Names", L"Title", L"plain");
    }

    LMWHANDLE Initialize(int mode, HANDLE printer = nullptr, const wchar_t* printerName = L"Printer") {
        LMWInitParam param = driver.InitParam();
        param.WantedLangID = 0x0411;
        param.PrinterHandle = printer;
        param.PrinterName = printerName;
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(mode, &param, &handle));
        return handle;
    }

    // Reads a text in two calls. The first passes no buffer, must give LMW_E_MOREDATA and leaves
    // the needed size with the terminator counted; the second fills a buffer of that size. The
    // resize then drops the terminator: "J" is reported as 2 and returned as 1 character.
    std::wstring Text(LMWHANDLE handle, DWORD kind, void* in, int expected = LMW_OK) const {
        DWORD size = 0;
        EXPECT_EQ(LMW_E_MOREDATA, lmw.GetInformation(handle, kind, in, 0, nullptr, &size));
        std::wstring text(size, L'#');
        EXPECT_EQ(expected, lmw.GetInformation(handle, kind, in, 0, &text[0], &size));
        text.resize(size - 1);
        return text;
    }

    lmwtest::LmwLibrary lmw;
    lmwtest::TestDriver driver;
};

TEST_F(InformationExports, TheRecordedRegionSelectsTheStrings) {
    LMWHANDLE handle = Initialize(LMW_MODE_DRIVER);
    LMWInfoRequest request{L"Names", L"Title"};
    EXPECT_EQ(LMW_OK, lmw.CreateRegionInformation(handle, L"A"));  // not listed: J
    EXPECT_EQ(L"J", Text(handle, LMW_INFO_CURRENT_REGION, nullptr));
    EXPECT_EQ(L"regional", Text(handle, LMW_INFO_STRING, &request));
    EXPECT_EQ(LMW_OK, lmw.CreateRegionInformation(handle, L"W"));
    EXPECT_EQ(L"plain", Text(handle, LMW_INFO_STRING, &request));

    DWORD subKind = LMW_LANGVALUE_CURRENT;
    WORD language = 0;
    DWORD size = 0;
    // The sub-kind goes in as a 4-byte DWORD and the answer is a WORD. The size is 0 on entry, yet
    // the call succeeds, because a single value is not measured against it.
    EXPECT_EQ(LMW_OK, lmw.GetInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind, 4, &language, &size));
    EXPECT_EQ(0x0411, language);
    EXPECT_EQ(LMW_E_INVALIDKIND, lmw.GetInformation(handle, 8, nullptr, 0, nullptr, &size));
    lmw.UnInitialize(handle);
}

TEST_F(InformationExports, Mode2RecordsTheRegionInThePrintersData) {
    lmwtest::TestPrinter printer;
    LMWHANDLE handle = Initialize(LMW_MODE_PRINTER, printer.Handle(), printer.Name().c_str());
    EXPECT_EQ(LMW_OK, lmw.CreateRegionInformation(handle, L"W"));
    lmw.UnInitialize(handle);
    // The printer data now decides, ahead of the registry.
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"J");
    // A new instance carries nothing over from the first, so the W read below can only come from
    // storage.
    handle = Initialize(LMW_MODE_PRINTER, printer.Handle(), printer.Name().c_str());
    EXPECT_EQ(L"W", Text(handle, LMW_INFO_CURRENT_REGION, nullptr));
    lmw.UnInitialize(handle);
}

}  // namespace
