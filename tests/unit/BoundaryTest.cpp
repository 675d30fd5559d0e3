#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "api/Boundary.h"

namespace {

struct NotAnException {};

// An instance as LMWInitialize hands it out: listed for as long as the test holds it.
struct ListedInstance {
    ListedInstance() { lmw::RegisterInstance(&instance); }
    ~ListedInstance() { lmw::UnregisterInstance(&instance); }
    CLMWrapper instance;
};

TEST(AtBoundary, AnExceptionEscapingTheOperationGivesFailure) {
    ListedInstance listed;
    CLMWrapper& instance = listed.instance;
    EXPECT_EQ(LMW_E_FAIL, lmw::AtBoundary(&instance, true, [](CLMWrapper&) -> int {
        throw std::runtime_error("escapes");
    }));
    // Not -3: out of memory has that result only where an operation says so.
    EXPECT_EQ(LMW_E_FAIL, lmw::AtBoundary(&instance, true, [](CLMWrapper&) -> int {
        throw std::bad_alloc();
    }));
    EXPECT_EQ(LMW_E_FAIL, lmw::AtBoundary(&instance, true, [](CLMWrapper&) -> int {
        throw NotAnException();
    }));
}

TEST(AtBoundary, ChecksBeforeTheOperationRuns) {
    ListedInstance listed;
    CLMWrapper& instance = listed.instance;
    int runs = 0;
    const auto operation = [&runs](CLMWrapper&) { return ++runs; };
    EXPECT_EQ(LMW_E_INVALIDARG, lmw::AtBoundary(nullptr, true, operation));
    EXPECT_EQ(LMW_E_INVALIDARG, lmw::AtBoundary(&instance, false, operation));
    struct Plain {
        void* first;
        void* second;
    } plain{};
    EXPECT_EQ(LMW_E_INVALIDHANDLE, lmw::AtBoundary(&plain, true, operation));
    EXPECT_EQ(0, runs);
    EXPECT_EQ(1, lmw::AtBoundary(&instance, true, operation));
}

}  // namespace
