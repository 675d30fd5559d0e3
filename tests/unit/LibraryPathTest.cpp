/*
 * Checks how GetLibraryPath and GetLibraryPath2 turn an INI entry into a full path in the driver's
 * folder and hand it to the caller's buffer. The size argument goes both ways: capacity in,
 * required length with terminator out. Most failures leave it alone, but a buffer that is too
 * small still gets the required size. The region tests show that GetLibraryPath2 prefers a key
 * with the region suffix and returns the name as written, without looking for a language variant.
 */
#include <gtest/gtest.h>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

class LibraryPath : public testing::Test {
protected:
    void SetUp() override {
        lmwtest::SetDword(driver.LanguageKeyPath(), L"CoreLang", 0x0409);
        driver.SetIni(L"Resources", L"ResDll", L"Res.dll");
        // Gives the instance a language for which the region tests later create variant files.
        instance->InstanceLangID = 0x0411;
    }

    // Relies on the folder ending in a backslash, since the name is appended directly.
    std::wstring Path(const wchar_t* name) const { return driver.Folder() + name; }

    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_F(LibraryPath, ReportsTheSizeWithoutABufferAndCopiesIntoOneOfThatSize) {
    DWORD size = 0;
    // Asking with a null buffer reports the size through LMW_E_MOREDATA; a real buffer that is too
    // small gives LMW_E_FAIL instead.
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetLibraryPath(L"Resources", L"ResDll", nullptr, &size));
    const std::wstring expected = Path(L"Res.dll");
    EXPECT_EQ(expected.size() + 1, size);
    std::wstring buffer(size, L'x');
    EXPECT_EQ(LMW_OK, instance->GetLibraryPath(L"Resources", L"ResDll", &buffer[0], &size));
    EXPECT_EQ(expected, buffer.c_str());
    EXPECT_EQ(expected.size() + 1, size);
}

TEST_F(LibraryPath, ATooSmallBufferFailsWithMinusOneKeepingWhatFits) {
    const std::wstring expected = Path(L"Res.dll");
    // One character short, with no room for the terminator. For a path of n characters the buffer
    // holds n, so n - 1 characters and a terminator are kept.
    std::wstring buffer(expected.size(), L'x');
    DWORD size = static_cast<DWORD>(expected.size());
    EXPECT_EQ(LMW_E_FAIL, instance->GetLibraryPath(L"Resources", L"ResDll", &buffer[0], &size));
    EXPECT_EQ(expected.size() + 1, size);
    EXPECT_EQ(expected.substr(0, expected.size() - 1), buffer.c_str());

    // With a capacity of 0 not even a terminator may be written, so the first character must
    // survive.
    size = 0;
    buffer[0] = L'x';
    EXPECT_EQ(LMW_E_FAIL, instance->GetLibraryPath2(L"Resources", L"ResDll", &buffer[0], &size));
    EXPECT_EQ(expected.size() + 1, size);
    EXPECT_EQ(L'x', buffer[0]);
}

TEST_F(LibraryPath, AMissingEntryOrTheTextErrorLeavesTheSizeAlone) {
    // The text Error is treated like an absent entry, so a library of that name cannot be
    // configured.
    driver.SetIni(L"Resources", L"Literal", L"Error");
    wchar_t buffer[8] = {};
    for (const wchar_t* key : {L"Absent", L"Literal"}) {
        DWORD size = 8;
        EXPECT_EQ(LMW_E_FAIL, instance->GetLibraryPath(L"Resources", key, buffer, &size));
        EXPECT_EQ(LMW_E_FAIL, instance->GetLibraryPath2(L"Resources", key, buffer, &size));
        EXPECT_EQ(8u, size);
    }
}

TEST_F(LibraryPath, RefusesAMissingKeyOrSize) {
    DWORD size = 8;
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLibraryPath(L"Resources", nullptr, nullptr, &size));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLibraryPath(L"Resources", L"ResDll", nullptr, nullptr));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLibraryPath2(L"Resources", nullptr, nullptr, &size));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLibraryPath2(L"Resources", L"ResDll", nullptr, nullptr));
}

TEST_F(LibraryPath, AnIniFileWhoseFolderCannotBeSplitGivesNoPath) {
    // The folder name alone has 300 characters, too long to be split off the path. The call fails
    // before it touches size.
    instance->IniFilePath = L"C:\\" + std::wstring(300, L'f') + L"\\Driver.ini";
    DWORD size = 8;
    EXPECT_EQ(LMW_E_FAIL, instance->GetLibraryPath(L"Resources", L"ResDll", nullptr, &size));
    EXPECT_EQ(8u, size);
}

// One pair of INI entries and the file name expected from them. A null expected goes with a
// failing call, after which the buffer is not compared.
struct RegionKeyCase {
    const char* what;
    const wchar_t* regionValue;  // [Resources] ResDll:W, or null
    const wchar_t* plainValue;   // [Resources] ResDll, or null
    bool regionDecided;
    int expectedResult;
    const wchar_t* expected;
};

class LibraryPathRegion : public LibraryPath, public testing::WithParamInterface<RegionKeyCase> {};

TEST_P(LibraryPathRegion, PrefersTheRegionsKeyAndNeverAVariant) {
    const RegionKeyCase& c = GetParam();
    driver.SetIni(L"Resources", L"ResDll:W", c.regionValue);
    // SetUp has already written ResDll, so a null value has to remove it again; otherwise
    // NeitherKey would find the old entry.
    driver.SetIni(L"Resources", L"ResDll", c.plainValue);
    // Variants for language 0x0411 lie beside both possible results. Since the expected names
    // carry no .0411, picking a variant would fail the test.
    lmwtest::WriteTextFile(Path(L"Res.0411.dll"), "variant");
    lmwtest::WriteTextFile(Path(L"W.0411.dll"), "variant");
    if (c.regionDecided) {
        lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"W");
    } else {
        instance->AddOnModule.reset();  // without it no region can be decided
    }
    wchar_t buffer[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    EXPECT_EQ(c.expectedResult, instance->GetLibraryPath2(L"Resources", L"ResDll", buffer, &size));
    if (c.expected != nullptr) {
        EXPECT_EQ(Path(c.expected), buffer);
    }
}

// With region W the key ResDll:W is tried before ResDll. If no region can be decided, the suffixed
// key is ignored even though it exists, so Res.dll is the result.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryPathRegion, testing::Values(
    RegionKeyCase{"RegionKeyWins", L"W.dll", L"Res.dll", true, LMW_OK, L"W.dll"},
    RegionKeyCase{"PlainKeyOtherwise", nullptr, L"Res.dll", true, LMW_OK, L"Res.dll"},
    RegionKeyCase{"NeitherKey", nullptr, nullptr, true, LMW_E_FAIL, nullptr},
    RegionKeyCase{"NoRegionReadsThePlainKeyOnly", L"W.dll", L"Res.dll", false, LMW_OK, L"Res.dll"}),
    lmwtest::CaseName());

}  // namespace
