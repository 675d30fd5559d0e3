// How many add-on calls one export call makes: each registry value is read once, and the
// Language key is opened once for the values read from it together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/LmwLibrary.h"
#include "support/PrinterDataReads.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

// The program runs with LC_ALL=en_US.UTF-8: the console user's language is 0x0409.
namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

constexpr int kRegistryOrdinals[] = {2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 20};

enum class Export {
    Initialize,
    LibraryPath,
    LanguageRecords,           // LMWGetInformation kind 1, sub-kind 8, with a buffer
    RegionInformation,         // LMWCreateRegionInformation deciding the region, mode 1
    PrinterRegionInformation,  // the same in mode 2, with the region in the printer's data
};

struct CountCase {
    const char* what;
    Export measured;
    WORD wanted;         // asked for at initialisation
    bool storedList;     // InstalledLangIDs written; else only the language keys exist
    Ids languageKeys;    // one key each, in enumeration order
    WORD coreLang;
    long expectedCalls;
    long expectedPrinterDataReads = 0;
};

class ReadCount : public testing::TestWithParam<CountCase> {
protected:
    long TotalAddOnCalls() const {
        long total = 0;
        for (int ordinal : kRegistryOrdinals) {
            total += driver.AddOnCalls(ordinal);
        }
        return total;
    }

    lmwtest::LmwLibrary lmw;
    lmwtest::PrinterDataReads printerDataReads{GetModuleHandleW(L"lmw.dll")};
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
};

TEST_P(ReadCount, ReadsEachValueOnce) {
    const CountCase& c = GetParam();
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    driver.SetIni(L"Resources", L"UIResource", L"Res.dll");
    languages.SetCoreLang(c.coreLang);
    languages.AddLanguageKeys(c.languageKeys);
    if (c.storedList) {
        Ids stored{c.coreLang};
        stored.insert(stored.end(), c.languageKeys.begin(), c.languageKeys.end());
        languages.StoreInstalledLangIDs(stored);
    }
    lmwtest::WriteTextFile(driver.Folder() + L"Res.0411.dll", "resource");
    // The region recorded in both places, already as the INI list fits it.
    driver.SetIni(L"Region Setting", L"Region", L"J,W");
    wchar_t region[16] = L"J";
    lmwtest::SetValue(driver.DriverKeyPath(), L"InstalledRegion", REG_SZ, region, sizeof(region));
    lmwtest::TestPrinter printer;
    printer.SetRegion(L"J");

    LMWInitParam param = driver.InitParam();
    param.WantedLangID = c.wanted;
    param.PrinterName = printer.Name().c_str();
    param.PrinterHandle = printer.Handle();
    const DWORD mode =
        c.measured == Export::PrinterRegionInformation ? LMW_MODE_PRINTER : LMW_MODE_DRIVER;
    LMWHANDLE handle = nullptr;
    ASSERT_EQ(LMW_OK, lmw.Initialize(mode, &param, &handle));
    if (c.measured != Export::Initialize) {
        driver.ResetAddOnCalls();
        printerDataReads.Reset();
    }
    if (c.measured == Export::LibraryPath) {
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        EXPECT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", path, &size));
    } else if (c.measured == Export::LanguageRecords) {
        DWORD subKind = LMW_LANGVALUE_RECORDS;
        LMWLangRecord records[8] = {};
        DWORD size = sizeof(records);
        EXPECT_EQ(LMW_OK, lmw.GetInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind,
                                             sizeof(subKind), records, &size));
    } else if (c.measured != Export::Initialize) {
        EXPECT_EQ(LMW_OK, lmw.CreateRegionInformation(handle, nullptr));
    }
    EXPECT_EQ(c.expectedCalls, TotalAddOnCalls());
    EXPECT_EQ(c.expectedPrinterDataReads, printerDataReads.Count());
    EXPECT_EQ(driver.AddOnCalls(2) + driver.AddOnCalls(4), driver.AddOnCalls(7))
        << "every key opened is closed";
    lmw.UnInitialize(handle);
}

// Opening the Language key, both reads of InstalledLangIDs and closing it give 4. Without a
// stored list the failed read of InstalledLangIDs, CoreLang and the walk over N language
// keys (N + 1 enumerations, and an open, a LangID read and a close for each) give 4N + 5.
INSTANTIATE_TEST_SUITE_P(Cases, ReadCount, testing::Values(
    CountCase{"InitializeWithAWantedLanguage", Export::Initialize, 0x0411, true,
              {0x0409, 0x0411}, 0x0409, 4},
    CountCase{"LibraryPathAutomatic", Export::LibraryPath, 0x7FFF, true,
              {0x0409, 0x0411}, 0x0409, 5},
    CountCase{"LibraryPathAutomaticUserLanguageNotInstalled", Export::LibraryPath, 0x7FFF, true,
              {0x0411, 0x0407}, 0x0411, 6},
    CountCase{"InitializeWithoutStoredListOneKey", Export::Initialize, 0x0411, false,
              {0x0411}, 0x0409, 4 * 1 + 5},
    CountCase{"InitializeWithoutStoredListFourKeys", Export::Initialize, 0x0411, false,
              {0x0409, 0x0411, 0x0407, 0x040C}, 0x0409, 4 * 4 + 5},
    CountCase{"LibraryPathAutomaticWithoutStoredListThreeKeys", Export::LibraryPath, 0x7FFF, false,
              {0x0409, 0x0411, 0x0407}, 0x0409, 4 * 3 + 5},
    // InstallDefaultLang is read as well, being tried before the core language.
    CountCase{"LibraryPathAutomaticUserLanguageNotInstalledWithoutStoredList",
              Export::LibraryPath, 0x7FFF, false, {0x0411, 0x0407}, 0x0411, 4 * 2 + 6},
    // The stored list, CoreLang, the map of the two language keys (three enumerations, and an
    // open, a LangID read and a close for each) and, for each language once, its key opened,
    // AddRegion read and the key closed: 4 + 1 + 9 + 3 * 2. The core language is listed twice.
    CountCase{"LanguageRecordsCoreListedTwice", Export::LanguageRecords, 0x0411, true,
              {0x0409, 0x0411}, 0x0409, 4 + 1 + 9 + 3 * 2},
    // The decision opens the driver key, reads InstalledRegion and closes it; the recording
    // compares against that read and, the region being stored already, writes nothing.
    CountCase{"RegionInformationDecided", Export::RegionInformation, 0x0411, true,
              {0x0409, 0x0411}, 0x0409, 3},
    // The decision reads the printer's data once; the recording opens the driver key, reads
    // InstalledRegion, closes it, and reads the printer's data no more.
    CountCase{"PrinterRegionInformationDecided", Export::PrinterRegionInformation, 0x0411, true,
              {0x0409, 0x0411}, 0x0409, 3, 1}),
    lmwtest::CaseName());

}  // namespace

namespace {

// What one call has read is gone when it returns: the next call sees the registry anew.
TEST(ReadOnce, NothingReadIsKeptForTheNextCall) {
    lmwtest::LmwLibrary lmw;
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    driver.SetIni(L"Resources", L"UIResource", L"Res.dll");
    languages.SetCoreLang(0x0409);
    languages.StoreInstalledLangIDs({0x0409, 0x0411});
    lmwtest::WriteTextFile(driver.Folder() + L"Res.0411.dll", "resource");
    LMWInitParam param = driver.InitParam();
    param.WantedLangID = 0x0411;
    LMWHANDLE handle = nullptr;
    ASSERT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));

    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    ASSERT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", path, &size));
    EXPECT_EQ(driver.Folder() + L"Res.0411.dll", path);

    languages.SetCoreLang(0x0411);
    size = MAX_PATH;
    ASSERT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", path, &size));
    EXPECT_EQ(driver.Folder() + L"Res.dll", path);
    lmw.UnInitialize(handle);
}

}  // namespace
