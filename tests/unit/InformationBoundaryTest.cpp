// What the two exports make of an exception that escapes, or is caught inside, their
// operation. The program fails allocations on demand and links the exports' own code.
#include <gtest/gtest.h>

#include <string>

#include "core/CLMWrapper.h"
#include "lmw.h"
#include "support/ListedInstance.h"
#include "support/TestDriver.h"
#include "unit/ModulesAllocationFailure.h"

extern "C" {
int LMWGetInformation(LMWHANDLE handle, DWORD kind, void* in, DWORD inSize, void* out,
                      DWORD* outSize);
int LMWCreateRegionInformation(LMWHANDLE handle, LPCWSTR region);
}

namespace {

class InformationBoundary : public testing::Test {
protected:
    void SetUp() override {
        instance->Initialized = 1;
        instance->Mode = LMW_MODE_PRINTER;
        instance->PrinterRegionId = L"a printer region identifier";
    }

    lmwtest::TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    const lmwtest::ListedInstance listed{instance.get()};
};

// Names too long for a string's inner buffer need memory while the search builds them.
TEST_F(InformationBoundary, AnExceptionWhileTheNamesAreBuiltGivesFailure) {
    const LMWInfoRequest request{L"A section name of some length", L"Value"};
    wchar_t buffer[64] = {};
    DWORD size = 64;
    int strings = 0;
    int ink = 0;
    {
        lmwtest::FailingAllocations failing;
        strings = LMWGetInformation(instance.get(), LMW_INFO_STRING, const_cast<LMWInfoRequest*>(&request),
                                    0, buffer, &size);
        ink = LMWGetInformation(instance.get(), LMW_INFO_INK, const_cast<wchar_t*>(L"Color"), 0,
                                buffer, &size);
    }
    EXPECT_EQ(LMW_E_FAIL, strings);
    EXPECT_EQ(LMW_E_FAIL, ink);
    EXPECT_EQ(64u, size);
}

TEST_F(InformationBoundary, RegionStorageCatchesItsOwnException) {
    int result = 0;
    {
        lmwtest::FailingAllocations failing;
        result = LMWCreateRegionInformation(instance.get(), L"W");
    }
    EXPECT_EQ(LMW_E_EXCEPTION, result);
}

}  // namespace
