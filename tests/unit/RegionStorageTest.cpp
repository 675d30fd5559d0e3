// Recording the printer's region in the driver key and in the printer's data.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestPrinter.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;
using RegionBytes = std::array<BYTE, 32>;

// 16 characters as they are recorded: the text, then whatever `rest` says.
RegionBytes RegionData(const std::wstring& text, BYTE rest = 0) {
    RegionBytes bytes;
    bytes.fill(rest);
    for (size_t i = 0; i <= text.size() && i < 16; ++i) {
        const wchar_t c = i < text.size() ? text[i] : L'\0';
        bytes[2 * i] = static_cast<BYTE>(c & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(c >> 8);
    }
    return bytes;
}

class RegionStorage : public testing::Test {
protected:
    void SetUp() override {
        instance->Initialized = 1;
        instance->Mode = LMW_MODE_DRIVER;
    }
    void SetRegionList(const wchar_t* list) const {
        if (list != nullptr) {
            driver.SetIni(L"Region Setting", L"Region", list);
        }
    }
    void SetStored(const RegionBytes& bytes) const {
        lmwtest::SetValue(driver.DriverKeyPath(), L"InstalledRegion", REG_SZ, bytes.data(), 32);
    }
    // The registry value's 32 bytes; all 0xEE when it is absent.
    RegionBytes Stored() const {
        RegionBytes bytes;
        bytes.fill(0xEE);
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, driver.DriverKeyPath().c_str(), 0, KEY_READ, &key) ==
            ERROR_SUCCESS) {
            // Room for a terminator that the system adds to text stored without one.
            std::array<BYTE, 34> read;
            read.fill(0xEE);
            DWORD size = static_cast<DWORD>(read.size());
            if (RegQueryValueExW(key, L"InstalledRegion", nullptr, nullptr, read.data(), &size) ==
                ERROR_SUCCESS) {
                std::memcpy(bytes.data(), read.data(), bytes.size());
            }
            RegCloseKey(key);
        }
        return bytes;
    }
    static void SetPrinterRegion(const lmwtest::TestPrinter& printer, const RegionBytes& bytes) {
        printer.SetData(L"InstalledRegion", REG_SZ, bytes.data(), 32);
    }
    static RegionBytes PrinterRegion(HANDLE printer) {
        RegionBytes bytes;
        bytes.fill(0xEE);
        wchar_t name[] = L"InstalledRegion";
        DWORD needed = 0;
        GetPrinterDataW(printer, name, nullptr, bytes.data(), 32, &needed);
        return bytes;
    }
    void AsPrinter(const std::wstring& name, HANDLE handle) {
        instance->Mode = LMW_MODE_PRINTER;
        instance->PrinterName = name;
        instance->PrinterHandle = handle;
    }

    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

struct FittingCase {
    const char* what;
    const wchar_t* regionList;  // null: no Region key
    const wchar_t* region;
    const wchar_t* stored;
};

class RegionStorageFitting : public RegionStorage, public testing::WithParamInterface<FittingCase> {};

TEST_P(RegionStorageFitting, StoresTheCallersRegionFittedToTheList) {
    const FittingCase& c = GetParam();
    SetRegionList(c.regionList);
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(c.region));
    EXPECT_EQ(RegionData(c.stored), Stored());
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionStorageFitting, testing::Values(
    FittingCase{"NoRegionKeyGivesW", nullptr, L"J", L"W"},
    FittingCase{"Listed", L"J,W", L"J", L"J"},
    FittingCase{"UnlistedTakesTheFirstEntry", L"A,B", L"X", L"A"},
    FittingCase{"JTakesAListedW", L"A,W", L"J", L"W"},
    FittingCase{"NineteenCharactersKeepFifteen", L"W,ABCDEFGHIJKLMNO", L"ABCDEFGHIJKLMNOPQRS",
                L"ABCDEFGHIJKLMNO"}),
    lmwtest::CaseName());

TEST_F(RegionStorage, ARecordedRegionIsFittedWhenNoneIsGiven) {
    SetRegionList(L"J,W");
    SetStored(RegionData(L"X"));
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(nullptr));
    EXPECT_EQ(RegionData(L"J"), Stored());
}

TEST_F(RegionStorage, AnInstanceNotInitialisedWritesNothing) {
    instance->Initialized = 0;
    EXPECT_EQ(LMW_E_FAIL, instance->CreateRegionInformation(L"J"));
    EXPECT_FALSE(lmwtest::ValueExists(driver.DriverKeyPath(), L"InstalledRegion"));
}

TEST_F(RegionStorage, AnEqualStoredRegionIsNotRewritten) {
    SetRegionList(L"J,W");
    const RegionBytes withJunk = RegionData(L"J", 0x5A);
    SetStored(withJunk);
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"J"));
    EXPECT_EQ(0, driver.AddOnCalls(15));
    EXPECT_EQ(withJunk, Stored());
}

// A soft hyphen is ignored by the linguistic comparison; the codes still differ.
TEST_F(RegionStorage, ALookAlikeStoredRegionIsRewritten) {
    lmwtest::TestPrinter printer;
    SetRegionList(L"J,W");
    SetStored(RegionData(L"J\u00AD"));
    SetPrinterRegion(printer, RegionData(L"J\u00AD"));
    AsPrinter(printer.Name(), printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"J"));
    EXPECT_EQ(RegionData(L"J"), Stored());
    EXPECT_EQ(RegionData(L"J"), PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, Mode1WritesOnlyTheRegistry) {
    lmwtest::TestPrinter printer;
    instance->PrinterName = L"";
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"Q"));
    EXPECT_EQ(RegionData(L"W"), Stored());
    RegionBytes absent;
    absent.fill(0xEE);
    EXPECT_EQ(absent, PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, Mode2WithoutAHandleOpensThePrinterByName) {
    lmwtest::TestPrinter printer;
    AsPrinter(printer.Name(), nullptr);
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), Stored());
    EXPECT_EQ(RegionData(L"W"), PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, Mode2OpensByNameEvenWithAHandle) {
    lmwtest::TestPrinter named;
    lmwtest::TestPrinter handed;
    AsPrinter(named.Name(), handed.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), PrinterRegion(named.Handle()));
    RegionBytes absent;
    absent.fill(0xEE);
    EXPECT_EQ(absent, PrinterRegion(handed.Handle()));
}

TEST_F(RegionStorage, Mode2WhoseOpenByNameFailsWritesThroughItsHandleAndKeepsItOpen) {
    lmwtest::TestPrinter printer;
    AsPrinter(L"lmw no such printer", printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, Mode2WithAnEmptyPrinterNameWritesOnlyTheRegistry) {
    AsPrinter(L"", nullptr);
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), Stored());
}

TEST_F(RegionStorage, AnEqualPrinterRegionIsNotRewritten) {
    lmwtest::TestPrinter printer;
    SetRegionList(L"J,W");
    const RegionBytes withJunk = RegionData(L"J", 0x5A);
    SetPrinterRegion(printer, withJunk);
    AsPrinter(printer.Name(), printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"J"));
    EXPECT_EQ(withJunk, PrinterRegion(printer.Handle()));
}

}  // namespace
