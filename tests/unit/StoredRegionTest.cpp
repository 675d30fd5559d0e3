#include <gtest/gtest.h>

#include <string>

#include "core/CLMWrapper.h"
#include "core/StoredRegion.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

struct StoredCase {
    const char* what;
    DWORD type;
    std::wstring data;  // stored as data.size() characters, no terminator added
    bool readable;
    std::wstring expected;
};

DWORD Bytes(const std::wstring& data) {
    return static_cast<DWORD>(data.size() * sizeof(wchar_t));
}

const std::wstring kSixteen = L"ABCDEFGHIJKLMNOP";

// The same stored data read from both places a region is recorded.
const auto kStoredCases = testing::Values(
    StoredCase{"RecordedBuffer", REG_SZ, std::wstring(L"X") + std::wstring(15, L'\0'), true, L"X"},
    StoredCase{"TerminatedText", REG_SZ, std::wstring(L"AB") + L'\0', true, L"AB"},
    StoredCase{"EmptyText", REG_SZ, std::wstring(1, L'\0'), true, L""},
    StoredCase{"StringWithoutTerminator", REG_SZ, L"A", true, L"A"},
    StoredCase{"BinaryWithoutTerminator", REG_BINARY, L"JW", true, L"JW"},
    StoredCase{"SixteenCharactersKeepFifteen", REG_BINARY, kSixteen, true, kSixteen.substr(0, 15)},
    StoredCase{"LargerThan32BytesIsNotRead", REG_SZ, kSixteen + L'\0', false, L""});

class StoredPrinterRegion : public testing::TestWithParam<StoredCase> {
protected:
    lmwtest::TestPrinter printer;
};

TEST_P(StoredPrinterRegion, ReadsTheRecordedText) {
    const StoredCase& c = GetParam();
    printer.SetData(L"InstalledRegion", c.type, c.data.data(), Bytes(c.data));
    std::wstring region = L"old";
    EXPECT_EQ(c.readable, lmw::ReadPrinterRegion(printer.Handle(), region));
    EXPECT_EQ(c.readable ? c.expected : L"old", region);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredPrinterRegion, kStoredCases, lmwtest::CaseName());

TEST(StoredPrinterRegionAbsent, IsNotRead) {
    lmwtest::TestPrinter printer;
    std::wstring region = L"old";
    EXPECT_FALSE(lmw::ReadPrinterRegion(printer.Handle(), region));
    EXPECT_EQ(L"old", region);
}

class StoredInstalledRegion : public testing::TestWithParam<StoredCase> {
protected:
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_P(StoredInstalledRegion, ReadsTheRecordedText) {
    const StoredCase& c = GetParam();
    lmwtest::SetValue(driver.DriverKeyPath(), L"InstalledRegion", c.type, c.data.data(),
                      Bytes(c.data));
    std::wstring region = L"old";
    EXPECT_EQ(c.readable, lmw::ReadInstalledRegion(*instance->AddOnModule,
                                                   driver.DriverKeyPath(), region));
    EXPECT_EQ(c.readable ? c.expected : L"old", region);
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7)) << "every key opened is closed";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredInstalledRegion, kStoredCases, lmwtest::CaseName());

TEST(StoredInstalledRegionAbsent, IsNotReadWithoutTheKeyOrTheValue) {
    TestDriver driver;
    const std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    std::wstring region = L"old";
    EXPECT_FALSE(lmw::ReadInstalledRegion(*instance->AddOnModule, driver.DriverKeyPath(), region));
    lmwtest::CreateKey(driver.DriverKeyPath());
    EXPECT_FALSE(lmw::ReadInstalledRegion(*instance->AddOnModule, driver.DriverKeyPath(), region));
    EXPECT_EQ(L"old", region);
}

TEST(StoredInstalledRegionAbsent, IsNotReadThroughAModuleWithoutEntries) {
    TestDriver driver(L"RegAddOnNone.dll");
    const std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    lmwtest::SetString(driver.DriverKeyPath(), L"InstalledRegion", L"A");
    std::wstring region = L"old";
    EXPECT_FALSE(lmw::ReadInstalledRegion(*instance->AddOnModule, driver.DriverKeyPath(), region));
    EXPECT_EQ(L"old", region);
}

}  // namespace
