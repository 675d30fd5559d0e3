// Recording the printer's region in the driver key and in the printer's data.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "platform/PrinterHandle.h"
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

// `text` and its terminator, then `fill` up to `bytes` bytes.
std::vector<BYTE> Padded(const std::wstring& text, size_t bytes, BYTE fill = 0) {
    std::vector<BYTE> data(bytes, fill);
    for (size_t i = 0; i <= text.size() && 2 * i + 1 < bytes; ++i) {
        const wchar_t c = i < text.size() ? text[i] : L'\0';
        data[2 * i] = static_cast<BYTE>(c & 0xFF);
        data[2 * i + 1] = static_cast<BYTE>(c >> 8);
    }
    return data;
}

RegionBytes Absent() {
    RegionBytes bytes;
    bytes.fill(0xEE);
    return bytes;
}

class RegionStorage : public testing::Test {
protected:
    explicit RegionStorage(const wchar_t* addOnFixture = L"RegAddOn.dll") : driver(addOnFixture) {}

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
    // What the region decision answers now.
    std::wstring Decided() const {
        std::wstring region;
        const int result = instance->GetCurrentRegion(region);
        return result == LMW_OK ? region : L"result " + std::to_wstring(result);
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
    EXPECT_EQ(L"J", Decided());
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

// A mode-1 set-up keeps no printer, even when the record it was given names one.
TEST_F(RegionStorage, Mode1WritesOnlyTheRegistry) {
    lmwtest::TestPrinter printer;
    driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
    LMWInitParam param = driver.InitParam();
    param.PrinterName = printer.Name().c_str();
    param.PrinterHandle = printer.Handle();
    CLMWrapper mode1;
    ASSERT_EQ(LMW_OK, mode1.InitializeMode1(&param));
    EXPECT_EQ(LMW_OK, mode1.CreateRegionInformation(L"Q"));
    EXPECT_EQ(RegionData(L"W"), Stored());
    EXPECT_EQ(Absent(), PrinterRegion(printer.Handle()));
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
    EXPECT_EQ(Absent(), PrinterRegion(handed.Handle()));
}

TEST_F(RegionStorage, Mode2WhoseOpenByNameFailsWritesThroughItsHandleAndKeepsItOpen) {
    lmwtest::TestPrinter printer;
    AsPrinter(L"lmw no such printer", printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, Mode2WithAnEmptyPrinterNameWritesOnlyTheRegistry) {
    lmwtest::TestPrinter printer;
    printer.SetRegion(L"J");
    AsPrinter(L"", printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"W"));
    EXPECT_EQ(RegionData(L"W"), Stored());
    EXPECT_EQ(RegionData(L"J"), PrinterRegion(printer.Handle()));
}

TEST_F(RegionStorage, AnEqualPrinterRegionIsNotRewritten) {
    lmwtest::TestPrinter printer;
    SetRegionList(L"J,W");
    const RegionBytes withJunk = RegionData(L"J", 0x5A);
    SetPrinterRegion(printer, withJunk);
    AsPrinter(printer.Name(), printer.Handle());
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(L"J"));
    EXPECT_EQ(withJunk, PrinterRegion(printer.Handle()));
    EXPECT_EQ(L"J", Decided());
}

// A region code of 15 characters, and one character more than a region can hold.
const std::wstring kFifteen = L"QABCDEFGHIJKLMN";
const std::wstring kSixteen = kFifteen + L"O";

struct RewriteCase {
    const char* what;
    bool printer;  // the printer's data; else the driver key's value
    DWORD type;
    std::vector<BYTE> data;
    std::wstring region;
};

class RegionStorageRewrite : public RegionStorage,
                             public testing::WithParamInterface<RewriteCase> {};

// What the region decision cannot take as the region is no equal record: it is rewritten,
// and the decision then answers the region recorded.
TEST_P(RegionStorageRewrite, AStoredValueTheDecisionDoesNotReadAsTheRegionIsRewritten) {
    const RewriteCase& c = GetParam();
    // With W listed first, a region from the time zone is always W, never the region stored.
    SetRegionList((L"W," + c.region).c_str());
    lmwtest::TestPrinter printer;
    if (c.printer) {
        printer.SetData(L"InstalledRegion", c.type, c.data.data(),
                        static_cast<DWORD>(c.data.size()));
        AsPrinter(printer.Name(), printer.Handle());
    } else {
        lmwtest::SetValue(driver.DriverKeyPath(), L"InstalledRegion", c.type, c.data.data(),
                          static_cast<DWORD>(c.data.size()));
    }
    EXPECT_EQ(LMW_OK, instance->CreateRegionInformation(c.region.c_str()));
    EXPECT_EQ(RegionData(c.region), c.printer ? PrinterRegion(printer.Handle()) : Stored());
    EXPECT_EQ(c.region, Decided());
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionStorageRewrite, testing::Values(
    RewriteCase{"RegistryLargerThan32Bytes", false, REG_SZ, Padded(L"Q", 34), L"Q"},
    RewriteCase{"RegistrySixteenCharacters", false, REG_BINARY, Padded(kSixteen, 32), kFifteen},
    RewriteCase{"PrinterLargerThan32Bytes", true, REG_SZ, Padded(L"Q", 34), L"Q"},
    RewriteCase{"PrinterSixteenCharacters", true, REG_BINARY, Padded(kSixteen, 32), kFifteen}),
    lmwtest::CaseName());

// The printer a write case records to.
enum class Printer {
    Live,                 // its name and a handle of it
    Deleted,              // its name, and a handle kept open while it was deleted
    DeletedNameUnknown,   // a name that does not open, and the deleted printer's handle
    NoneToWriteTo,        // a name that does not open, and no handle
};

struct WriteCase {
    const char* what;
    const wchar_t* addOn;
    Printer printer;
    const wchar_t* stored;  // the driver key's value beforehand, or null
    const wchar_t* region;  // null: decided
    int expected;
    bool registryHoldsW;    // afterwards
};

class RegionStorageWrite : public RegionStorage, public testing::WithParamInterface<WriteCase> {
protected:
    RegionStorageWrite() : RegionStorage(GetParam().addOn) {}
};

// A write that was to be made and failed is reported, once both writes have been tried.
TEST_P(RegionStorageWrite, ReportsAFailedWriteAfterTryingBoth) {
    const WriteCase& c = GetParam();
    SetRegionList(L"J,W");
    if (c.stored != nullptr) {
        SetStored(RegionData(c.stored));
    }
    lmwtest::TestPrinter printer;
    lmw::OpenedPrinter kept;
    ASSERT_TRUE(kept.Open(printer.Name().c_str(), PRINTER_ALL_ACCESS));
    if (c.printer == Printer::Deleted || c.printer == Printer::DeletedNameUnknown) {
        ASSERT_TRUE(DeletePrinter(printer.Handle()));
    }
    const bool byName = c.printer == Printer::Live || c.printer == Printer::Deleted;
    AsPrinter(byName ? printer.Name() : L"lmw no such printer",
              c.printer == Printer::NoneToWriteTo ? nullptr : kept.get());

    EXPECT_EQ(c.expected, instance->CreateRegionInformation(c.region));
    EXPECT_EQ(c.registryHoldsW ? RegionData(L"W") : Absent(), Stored());
    if (c.printer == Printer::Live) {
        EXPECT_EQ(RegionData(L"W"), PrinterRegion(printer.Handle()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionStorageWrite, testing::Values(
    WriteCase{"NoSetValueEntry", L"RegAddOnNoSetValue.dll", Printer::Live, nullptr, L"W",
              LMW_E_FAIL, false},
    WriteCase{"NoCreateKeyEntry", L"RegAddOnNoCreateKey.dll", Printer::Live, nullptr, L"W",
              LMW_E_FAIL, false},
    WriteCase{"NoSetValueEntryButNothingToWrite", L"RegAddOnNoSetValue.dll", Printer::Live, L"W",
              L"W", LMW_OK, true},
    WriteCase{"NoCreateKeyEntryButTheDecidedRegionIsStored", L"RegAddOnNoCreateKey.dll",
              Printer::NoneToWriteTo, L"W", nullptr, LMW_OK, true},
    WriteCase{"PrinterDeleted", L"RegAddOn.dll", Printer::Deleted, nullptr, L"W", LMW_E_FAIL, true},
    WriteCase{"PrinterDeletedAndItsNameUnknown", L"RegAddOn.dll", Printer::DeletedNameUnknown,
              nullptr, L"W", LMW_E_FAIL, true},
    WriteCase{"BothFail", L"RegAddOnNoSetValue.dll", Printer::Deleted, nullptr, L"W", LMW_E_FAIL,
              false},
    WriteCase{"NoPrinterToWriteTo", L"RegAddOn.dll", Printer::NoneToWriteTo, nullptr, L"W", LMW_OK,
              true}),
    lmwtest::CaseName());

}  // namespace
