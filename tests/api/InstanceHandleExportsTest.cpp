// Which handles the exports take for an instance: only those that LMWInitialize handed out
// and that are not released yet.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"

namespace {

using lmwtest::TestDriver;

// Fixture for handles in every state: live, released, copied and self-made. Initialize hands out
// real ones, and EveryExport gives the calls that each doubtful handle is put through.
class InstanceHandle : public testing::Test {
protected:
    void SetUp() override { driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC"); }

    LMWHANDLE Initialize(int mode = LMW_MODE_DRIVER) {
        LMWInitParam param = driver.InitParam();
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(mode, &param, &handle));
        return handle;
    }

    // Every export that takes a handle, with arguments it would otherwise accept.
    std::vector<std::function<int(LMWHANDLE)>> EveryExport() {
        // The calls share the fixture's buffer and size, so they are usable only while the fixture
        // lives. UnInitialize stands last because, if it accepted a handle, the calls after it
        // would be refused for another reason.
        return {
            [this](LMWHANDLE h) { return lmw.GetLibraryPath(h, L"S", L"K", buffer, &size); },
            [this](LMWHANDLE h) { return lmw.GetLibraryPath2(h, L"S", L"K", buffer, &size); },
            [this](LMWHANDLE h) { return lmw.CreateLangInformation(h, LMW_LANGID_NONE); },
            [this](LMWHANDLE h) { return lmw.DestroyLangInfomation(h); },
            [this](LMWHANDLE h) { return lmw.ChangeLanguage(h, 0x0409); },
            [this](LMWHANDLE h) { return lmw.UnInitialize(h); },
        };
    }

    lmwtest::LmwLibrary lmw;
    TestDriver driver;
    wchar_t buffer[16] = {};
    DWORD size = 16;
};

TEST_F(InstanceHandle, AReleasedHandleIsRefusedByEveryExport) {
    for (int mode : {LMW_MODE_DRIVER, LMW_MODE_PRINTER}) {
        const LMWHANDLE handle = Initialize(mode);
        ASSERT_NE(nullptr, handle);
        ASSERT_EQ(LMW_OK, lmw.UnInitialize(handle));
        for (const auto& call : EveryExport()) {
            EXPECT_EQ(LMW_E_INVALIDHANDLE, call(handle)) << mode;
        }
    }
    // Both still hold their starting values, so none of the refused calls wrote to its output.
    EXPECT_EQ(16u, size);
    EXPECT_EQ(L'\0', buffer[0]);
}

TEST_F(InstanceHandle, ASecondReleaseIsRefusedAndOtherInstancesStay) {
    const LMWHANDLE kept = Initialize();
    const LMWHANDLE released = Initialize();
    ASSERT_EQ(LMW_OK, lmw.UnInitialize(released));
    EXPECT_EQ(LMW_E_INVALIDHANDLE, lmw.UnInitialize(released));
    EXPECT_EQ(LMW_E_INVALIDHANDLE, lmw.UnInitialize(released));
    size = 0;
    // Any answer but a refused handle will do: the point is that the kept instance outlived the
    // release of the other.
    EXPECT_NE(LMW_E_INVALIDHANDLE, lmw.GetLibraryPath(kept, L"S", L"K", nullptr, &size));
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(kept));
}

TEST_F(InstanceHandle, OfRacingReleasesOfOneHandleExactlyOneSucceeds) {
    // A race shows only in some interleavings, so it is tried many times with a fresh handle each
    // round.
    for (int round = 0; round < 50; ++round) {
        const LMWHANDLE handle = Initialize();
        ASSERT_NE(nullptr, handle);
        std::atomic<bool> go{false};
        std::atomic<int> succeeded{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> releasers;
        for (int i = 0; i < 4; ++i) {
            releasers.emplace_back([&] {
                // Holds the threads until all four exist, so that their releases overlap. Without
                // it the first could be done before the last was started.
                while (!go) {
                    std::this_thread::yield();
                }
                const int result = lmw.UnInitialize(handle);
                if (result == LMW_OK) {
                    ++succeeded;
                } else if (result == LMW_E_INVALIDHANDLE) {
                    // Any other result is counted in neither total, so the sums of 1 and 3 below
                    // would then fail.
                    ++refused;
                }
            });
        }
        go = true;
        // The threads use this round's locals by reference, so they must all end before the
        // counters are read and the locals go.
        for (std::thread& releaser : releasers) {
            releaser.join();
        }
        ASSERT_EQ(1, succeeded.load()) << round;
        ASSERT_EQ(3, refused.load()) << round;
    }
}

TEST_F(InstanceHandle, AByteCopyOfALiveInstanceIsRefused) {
    const LMWHANDLE handle = Initialize(LMW_MODE_PRINTER);
    ASSERT_NE(nullptr, handle);
    // Raw storage holding the instance's bytes: vtable, fields and all, but never handed out.
    alignas(CLMWrapper) unsigned char copy[sizeof(CLMWrapper)];
    // The copy differs from the live instance in its address alone, so a check of contents could
    // not tell them apart.
    std::memcpy(copy, handle, sizeof(CLMWrapper));
    for (const auto& call : EveryExport()) {
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(copy));
    }
    // The original still releases normally, so the refused calls on its copy, a release among
    // them, did not affect it.
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
}

TEST_F(InstanceHandle, ACallersOwnCLMWrapperIsRefused) {
    // The caller's image holds a class of the same name and layout, with its own vtable.
    auto own = std::make_unique<CLMWrapper>();
    // The fields are set as in a live driver instance, so the refusal cannot come from their
    // values.
    own->Initialized = 1;
    own->Mode = LMW_MODE_DRIVER;
    for (const auto& call : EveryExport()) {
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(own.get()));
    }
    // The refused release left the caller's object as it was.
    EXPECT_EQ(1, own->Initialized);
}

}  // namespace
