// Many LMWInitialize/LMWUnInitialize cycles in one process must leave nothing behind: no
// handle, no loaded add-on or user-interface module, no memory beyond a small bound. The
// growth is compared with a control loop that makes the same kind of system calls without
// the library (loading and freeing the driver's modules, reading its INI file and its key),
// so what the system keeps for itself is not counted against the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "hostile/ProcessCounters.h"
#include "lmw.h"
#include "platform/LoadedModule.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"

namespace {

using lmwhostile::ProcessCounters;

constexpr int kCycles = 2000;
constexpr int kWarmUpCycles = 50;
constexpr int64_t kCommittedBound = 256 * 1024;
constexpr int64_t kHeapBound = 16 * 1024;  // 8 bytes a cycle: less than any one allocation

class Lmw {
public:
    Lmw() : module_(LoadLibraryW((lmwtest::ProgramFolder() + L"lmw.dll").c_str())) {
        Initialize = module_.Resolve<PFN_LMWInitialize>("LMWInitialize");
        UnInitialize = module_.Resolve<PFN_LMWUnInitialize>("LMWUnInitialize");
        GetInformation = module_.Resolve<PFN_LMWGetInformation>("LMWGetInformation");
    }
    PFN_LMWInitialize Initialize = nullptr;
    PFN_LMWUnInitialize UnInitialize = nullptr;
    PFN_LMWGetInformation GetInformation = nullptr;  // absent from builds without the queries

private:
    lmw::LoadedModule module_;
};

struct CycleCase {
    const char* what;
    int mode;
};

class InitCycles : public testing::TestWithParam<CycleCase> {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, lmw.Initialize);
        ASSERT_NE(nullptr, lmw.UnInitialize);
        lmwtest::CopyFixture(L"UIModule.dll", driver.Folder(), L"UIModule.dll");
        driver.SetDriverIni(L"UIModuleI64", L"UIModule.dll");
        driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
        driver.SetDriverIni(L"LMCLangIDI", L"0409");
    }

    bool Loaded(const wchar_t* fileName) const {
        return GetModuleHandleW((driver.Folder() + fileName).c_str()) != nullptr;
    }

    // One cycle; in mode 2 the printer region identifier is asked for, which loads the
    // user-interface module, when the build has the information queries.
    void Cycle(int mode) {
        LMWInitParam param = driver.InitParam();
        LMWHANDLE handle = nullptr;
        ASSERT_EQ(LMW_OK, lmw.Initialize(mode, &param, &handle));
        if (mode == LMW_MODE_PRINTER && lmw.GetInformation != nullptr) {
            wchar_t id[64] = {};
            DWORD size = 64;
            lmw.GetInformation(handle, LMW_INFO_PRINTER_REGION_ID, nullptr, 0, id, &size);
        }
        ASSERT_EQ(LMW_OK, lmw.UnInitialize(handle));
    }

    void ControlCycle(int mode) const {
        lmw::LoadedModule addOn(LoadLibraryW((driver.Folder() + L"AddOn.dll").c_str()));
        lmw::LoadedModule uiModule;
        if (mode == LMW_MODE_PRINTER) {
            uiModule.reset(LoadLibraryW((driver.Folder() + L"UIModule.dll").c_str()));
        }
        wchar_t value[260] = {};
        GetPrivateProfileStringW(lmwtest::kDriverSection, L"LMCModuleI", L"Error", value, 260,
                                 driver.IniPath().c_str());
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, driver.DriverKeyPath().c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
        }
    }

    Lmw lmw;
    lmwtest::TestDriver driver;
};

TEST_P(InitCycles, LeaveNoHandleModuleOrMemoryBehind) {
    const int mode = GetParam().mode;
    for (int i = 0; i < kWarmUpCycles; ++i) {
        Cycle(mode);
        ControlCycle(mode);
    }
    const ProcessCounters controlStart = ProcessCounters::Now();
    for (int i = 0; i < kCycles; ++i) {
        ControlCycle(mode);
    }
    const ProcessCounters control = ProcessCounters::Now() - controlStart;
    const ProcessCounters start = ProcessCounters::Now();
    for (int i = 0; i < kCycles && !HasFatalFailure(); ++i) {
        Cycle(mode);
    }
    const ProcessCounters growth = ProcessCounters::Now() - start;
    std::printf("control loop: %s\nlibrary loop: %s\n", control.Text().c_str(), growth.Text().c_str());

    EXPECT_LE(growth.handles, control.handles);
    EXPECT_LT(growth.committedPrivate - control.committedPrivate, kCommittedBound);
    EXPECT_LT(growth.heapBusyBytes - control.heapBusyBytes, kHeapBound);
    EXPECT_FALSE(Loaded(L"AddOn.dll"));
    EXPECT_FALSE(Loaded(L"UIModule.dll"));
}

INSTANTIATE_TEST_SUITE_P(, InitCycles,
                         testing::Values(CycleCase{"Mode1", LMW_MODE_DRIVER}, CycleCase{"Mode2", LMW_MODE_PRINTER}),
                         lmwtest::CaseName());

// The measures themselves: under Wine they must see what a leaking loop leaves, or the
// cycle test above would pass whatever the library did.
TEST(ProcessCountersUnderWine, SeeLeakedHandlesHeapBlocksAndCommittedMemory) {
    const ProcessCounters start = ProcessCounters::Now();
    std::vector<HANDLE> events;
    for (int i = 0; i < 100; ++i) {
        events.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    std::vector<void*> blocks;
    for (int i = 0; i < kCycles; ++i) {
        blocks.push_back(HeapAlloc(GetProcessHeap(), 0, 16));
    }
    void* region = VirtualAlloc(nullptr, 2 * kCommittedBound, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    const ProcessCounters growth = ProcessCounters::Now() - start;
    EXPECT_GE(growth.handles, 100);
    EXPECT_GE(growth.heapBusyBytes, kHeapBound);
    EXPECT_GE(growth.heapBusyBlocks, kCycles);
    EXPECT_GE(growth.committedPrivate, kCommittedBound);
    VirtualFree(region, 0, MEM_RELEASE);
    for (void* block : blocks) {
        HeapFree(GetProcessHeap(), 0, block);
    }
    for (HANDLE event : events) {
        CloseHandle(event);
    }
}

}  // namespace
