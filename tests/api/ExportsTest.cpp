// The exports as a driver reaches them: lmw.dll loaded by path, entries looked up by name.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/CaseName.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"

namespace {

using lmwtest::TestDriver;

class Exports : public testing::Test {
protected:
    void SetUp() override { driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC"); }

    LMWInitParam Param() const { return driver.InitParam(); }

    bool AddOnLoaded() const {
        return GetModuleHandleW((driver.Folder() + L"AddOn.dll").c_str()) != nullptr;
    }

    lmwtest::LmwLibrary lmw;
    TestDriver driver;
};

TEST_F(Exports, InitializeAndUnInitializeInBothModes) {
    for (int mode : {LMW_MODE_DRIVER, LMW_MODE_PRINTER}) {
        LMWInitParam param = Param();
        LMWHANDLE handle = nullptr;
        ASSERT_EQ(LMW_OK, lmw.Initialize(mode, &param, &handle)) << mode;
        ASSERT_NE(nullptr, handle);
        EXPECT_TRUE(AddOnLoaded());
        EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
        EXPECT_FALSE(AddOnLoaded());
    }
}

TEST_F(Exports, InitializeRefusesMissingPointersWithoutWriting) {
    LMWHANDLE handle = reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(0x5A5A));
    EXPECT_EQ(LMW_E_INVALIDARG, lmw.Initialize(LMW_MODE_DRIVER, nullptr, &handle));
    EXPECT_EQ(reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(0x5A5A)), handle);
    LMWInitParam param = Param();
    EXPECT_EQ(LMW_E_INVALIDARG, lmw.Initialize(LMW_MODE_DRIVER, &param, nullptr));
    EXPECT_FALSE(AddOnLoaded());
}

struct FailureCase {
    const char* what;
    int mode;
    std::function<void(LMWInitParam&, const TestDriver&)> change;
    int expected;
};

class ExportsInitializeFailure : public Exports, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExportsInitializeFailure, HandsOutNoHandleAndKeepsNothingLoaded) {
    const FailureCase& c = GetParam();
    LMWInitParam param = Param();
    c.change(param, driver);
    LMWHANDLE handle = reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(0x5A5A));
    EXPECT_EQ(c.expected, lmw.Initialize(c.mode, &param, &handle));
    EXPECT_EQ(nullptr, handle);
    EXPECT_FALSE(AddOnLoaded());
}

void NoChange(LMWInitParam&, const TestDriver&) {}

// With the add-on module unloadable, a result other than -1 shows that the check came
// before anything was loaded.
std::function<void(LMWInitParam&, const TestDriver&)> WithUnloadableAddOn(const wchar_t* driverName) {
    return [driverName](LMWInitParam& param, const TestDriver& driver) {
        driver.SetDriverIni(L"QUPXDM0519", L"Missing.dll");
        if (driverName != nullptr) {
            param.DriverName = driverName;
        }
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportsInitializeFailure, testing::Values(
    FailureCase{"ModeZero", 0, WithUnloadableAddOn(nullptr), LMW_E_INVALIDMODE},
    FailureCase{"ModeThree", 3, WithUnloadableAddOn(nullptr), LMW_E_INVALIDMODE},
    FailureCase{"ModeMinusOne", -1, WithUnloadableAddOn(nullptr), LMW_E_INVALIDMODE},
    FailureCase{"ModeZeroWithAWorkingDriver", 0, NoChange, LMW_E_INVALIDMODE},
    FailureCase{"NullDriverName", 1, [](LMWInitParam& p, const TestDriver&) { p.DriverName = nullptr; },
                LMW_E_INVALIDARG},
    FailureCase{"NullIniFilePath", 2, [](LMWInitParam& p, const TestDriver&) { p.IniFilePath = nullptr; },
                LMW_E_INVALIDARG},
    FailureCase{"EmptyDriverName", 1, WithUnloadableAddOn(L""), LMW_E_INVALIDARG},
    FailureCase{"DotDotDriverName", 1, WithUnloadableAddOn(L".."), LMW_E_INVALIDARG},
    FailureCase{"DotDriverName", 2, WithUnloadableAddOn(L"."), LMW_E_INVALIDARG},
    FailureCase{"BackslashInDriverName", 1, WithUnloadableAddOn(L"a\\..\\b"), LMW_E_INVALIDARG},
    FailureCase{"SlashInDriverName", 1, WithUnloadableAddOn(L"a/b"), LMW_E_INVALIDARG},
    FailureCase{"ColonInDriverName", 1, WithUnloadableAddOn(L"C:x"), LMW_E_INVALIDARG},
    FailureCase{"AddOnModuleDoesNotLoad", 1, WithUnloadableAddOn(nullptr), LMW_E_FAIL},
    FailureCase{"ModuleListMissing", 1,
                [](LMWInitParam&, const TestDriver& d) { d.SetDriverIni(L"LMCModuleI", nullptr); },
                LMW_E_FAIL},
    FailureCase{"Mode2WithoutPrinterName", 2,
                [](LMWInitParam& p, const TestDriver&) { p.PrinterName = nullptr; }, LMW_E_INVALIDARG}),
    lmwtest::CaseName());

// Only a separator, a drive or a name of dots only could lead elsewhere. Names that Windows
// shortens or reserves as devices, or that hold characters no file name may hold, still
// give keys of their own; clean-up refuses their folders.
TEST_F(Exports, AcceptsEveryDriverNameWithoutASeparatorOrADrive) {
    LMWInitParam param = Param();
    for (const wchar_t* name : {L"Driver.v2", L"...x", L"CONSOLE", L"COM10", L"LPT0", L"a b", L" a", L"a.",
                                L"a ", L" ", L". .", L"CON", L"nul", L"aux.txt", L"PRN .x", L"com9", L"LPT1",
                                L"COM\x00B9", L"*", L"a?b", L"a<b", L"a\"b", L"a|b", L"a\x1F" L"b"}) {
        param.DriverName = name;
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle)) << name;
        lmw.UnInitialize(handle);
    }
}

TEST_F(Exports, Mode2AcceptsANullPrinterHandle) {
    LMWInitParam param = Param();
    param.PrinterHandle = nullptr;
    LMWHANDLE handle = nullptr;
    ASSERT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_PRINTER, &param, &handle));
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
}

class ForeignObject {
public:
    virtual ~ForeignObject() = default;
    int value = 7;
};

TEST_F(Exports, EveryExportRefusesNullAndForeignHandles) {
    struct Plain {
        int a;
        int b;
    } plain{1, 2};
    alignas(16) unsigned char zeros[64] = {};
    ForeignObject foreign;
    wchar_t buffer[16] = {};
    DWORD size = 16;

    const std::function<int(LMWHANDLE)> exports[] = {
        [&](LMWHANDLE h) { return lmw.UnInitialize(h); },
        [&](LMWHANDLE h) { return lmw.GetLibraryPath(h, L"S", L"K", buffer, &size); },
        [&](LMWHANDLE h) { return lmw.GetLibraryPath2(h, L"S", L"K", buffer, &size); },
        [&](LMWHANDLE h) { return lmw.GetInformation(h, LMW_INFO_CURRENT_REGION, nullptr, 0, buffer, &size); },
        [&](LMWHANDLE h) { return lmw.GetInformation(h, 0, nullptr, 0, nullptr, nullptr); },
        [&](LMWHANDLE h) { return lmw.CreateRegionInformation(h, L"W"); },
        [&](LMWHANDLE h) { return lmw.CreateRegionInformation(h, nullptr); },
        [&](LMWHANDLE h) { return lmw.CreateLangInformation(h, LMW_LANGID_NONE); },
        [&](LMWHANDLE h) { return lmw.DestroyLangInfomation(h); },
        [&](LMWHANDLE h) { return lmw.ChangeLanguage(h, 0x0409); },
        [&](LMWHANDLE h) { return lmw.CleanUp(h); },
    };
    for (const auto& call : exports) {
        EXPECT_EQ(LMW_E_INVALIDARG, call(nullptr));
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(&plain));
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(zeros));
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(&foreign));
    }
    EXPECT_EQ(16u, size);
}

TEST_F(Exports, LibraryPathsRefuseMissingArgumentsBeforeTheHandle) {
    ForeignObject foreign;
    wchar_t buffer[16] = {};
    DWORD size = 16;
    for (auto query : {lmw.GetLibraryPath, lmw.GetLibraryPath2}) {
        EXPECT_EQ(LMW_E_INVALIDARG, query(&foreign, nullptr, L"K", buffer, &size));
        EXPECT_EQ(LMW_E_INVALIDARG, query(&foreign, L"S", nullptr, buffer, &size));
        EXPECT_EQ(LMW_E_INVALIDARG, query(&foreign, L"S", L"K", buffer, nullptr));
    }
}

}  // namespace
