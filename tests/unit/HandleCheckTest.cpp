#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "api/Boundary.h"

namespace {

struct PlainRecord {
    int first;
    int second;
    const wchar_t* text;
};

class DerivedInstance : public CLMWrapper {};

TEST(IsInstanceHandle, AcceptsAnInstance) {
    CLMWrapper instance;
    EXPECT_TRUE(lmw::IsInstanceHandle(&instance));
}

TEST(IsInstanceHandle, RefusesWhatIsNotExactlyAnInstance) {
    PlainRecord record{1, 2, L"text"};
    alignas(16) unsigned char zeros[64] = {};
    std::runtime_error otherPolymorphic("other");
    DerivedInstance derived;
    std::wstring text(100, L'x');
    const wchar_t* literal = L"a literal";
    const void* foreign[] = {
        &record,
        zeros,
        zeros + 1,
        &otherPolymorphic,
        &derived,
        &text,
        literal,
        reinterpret_cast<const void*>(&lmw::IsInstanceHandle),
        reinterpret_cast<const void*>(static_cast<uintptr_t>(0x10)),
        reinterpret_cast<const void*>(~static_cast<uintptr_t>(0xF)),
    };
    for (const void* handle : foreign) {
        EXPECT_FALSE(lmw::IsInstanceHandle(handle)) << handle;
    }
}

TEST(IsInstanceHandle, RefusesAnObjectWhoseFirstWordPointsAtReadableGarbage) {
    // The first word leads to readable memory that holds no type information.
    std::string garbage(256, '\x01');
    const void* fakeObject[1] = {garbage.data() + 64};
    EXPECT_FALSE(lmw::IsInstanceHandle(fakeObject));
}

TEST(AtBoundary, TurnsAnExceptionThatEscapesTheOperationIntoFailure) {
    CLMWrapper instance;
    EXPECT_EQ(LMW_E_FAIL, lmw::AtBoundary(&instance, true, [](CLMWrapper&) -> int {
                  throw std::runtime_error("escapes");
              }));
    EXPECT_EQ(LMW_E_FAIL, lmw::AtBoundary(&instance, true, [](CLMWrapper&) -> int { throw 7; }));
}

}  // namespace
