// How many add-on calls one export call makes: each registry value is read once, and the
// Language key is opened once for the values read from it together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"

// The program runs with LC_ALL=en_US.UTF-8: the console user's language is 0x0409.
namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

constexpr int kRegistryOrdinals[] = {2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 20};

enum class Export { Initialize, LibraryPath };

struct CountCase {
    const char* what;
    Export measured;
    WORD wanted;         // asked for at initialisation
    bool storedList;     // InstalledLangIDs written; else only the language keys exist
    Ids languageKeys;    // one key each, in enumeration order
    WORD coreLang;
    long expectedCalls;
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

    LMWInitParam param = driver.InitParam();
    param.WantedLangID = c.wanted;
    LMWHANDLE handle = nullptr;
    ASSERT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));
    if (c.measured == Export::LibraryPath) {
        driver.ResetAddOnCalls();
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        EXPECT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", path, &size));
    }
    EXPECT_EQ(c.expectedCalls, TotalAddOnCalls());
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7)) << "every key opened is closed";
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
              Export::LibraryPath, 0x7FFF, false, {0x0411, 0x0407}, 0x0411, 4 * 2 + 6}),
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
