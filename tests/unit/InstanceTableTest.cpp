/*
 * Checks that lmw::IsInstanceHandle accepts exactly the addresses registered at the moment.
 * RegisterInstance adds an address and UnregisterInstance removes it, reporting false when it is
 * not there. Pointers of many other kinds must be refused without a crash, even when they cannot
 * be read. Each test unregisters its local instances before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "api/Boundary.h"

namespace {

struct PlainRecord {
    int first;
    int second;
    const wchar_t* text;
};

// Shares the base class with a real instance but is never registered.
class DerivedInstance : public CLMWrapper {};

TEST(IsInstanceHandle, AcceptsARegisteredInstanceUntilItIsUnregistered) {
    CLMWrapper instance;
    EXPECT_FALSE(lmw::IsInstanceHandle(&instance));
    ASSERT_TRUE(lmw::RegisterInstance(&instance));
    EXPECT_TRUE(lmw::IsInstanceHandle(&instance));
    EXPECT_TRUE(lmw::UnregisterInstance(&instance));
    EXPECT_FALSE(lmw::IsInstanceHandle(&instance));
    EXPECT_FALSE(lmw::UnregisterInstance(&instance));
}

TEST(IsInstanceHandle, KeepsEachInstanceApart) {
    CLMWrapper first;
    CLMWrapper second;
    ASSERT_TRUE(lmw::RegisterInstance(&first));
    ASSERT_TRUE(lmw::RegisterInstance(&second));
    EXPECT_TRUE(lmw::UnregisterInstance(&first));
    EXPECT_FALSE(lmw::IsInstanceHandle(&first));
    EXPECT_TRUE(lmw::IsInstanceHandle(&second));
    EXPECT_TRUE(lmw::UnregisterInstance(&second));
}

TEST(IsInstanceHandle, RefusesWhatWasNeverHandedOut) {
    CLMWrapper listed;
    ASSERT_TRUE(lmw::RegisterInstance(&listed));
    PlainRecord record{1, 2, L"text"};
    alignas(16) unsigned char zeros[64] = {};
    std::runtime_error otherPolymorphic("other");
    DerivedInstance derived;
    CLMWrapper unlisted;
    alignas(CLMWrapper) unsigned char copy[sizeof(CLMWrapper)];
    // The copy matches the registered instance byte for byte, so only its address can tell them
    // apart.
    std::memcpy(copy, static_cast<const void*>(&listed), sizeof(CLMWrapper));
    std::wstring text(100, L'x');
    const wchar_t* literal = L"a literal";
    const void* foreign[] = {
        &record,
        zeros,
        zeros + 1,
        &otherPolymorphic,
        &derived,
        &unlisted,
        copy,
        reinterpret_cast<const unsigned char*>(&listed) + 1,
        &text,
        literal,
        reinterpret_cast<const void*>(&lmw::IsInstanceHandle),
        reinterpret_cast<const void*>(static_cast<uintptr_t>(0x10)),
        reinterpret_cast<const void*>(~static_cast<uintptr_t>(0xF)),
    };
    // The last two addresses, 0x10 and one near the top of the address space, would fault if they
    // were read.
    for (const void* handle : foreign) {
        EXPECT_FALSE(lmw::IsInstanceHandle(handle)) << handle;
    }
    EXPECT_TRUE(lmw::UnregisterInstance(&listed));
}

TEST(IsInstanceHandle, RefusesAnObjectWhoseFirstWordPointsAtReadableGarbage) {
    std::string garbage(256, '\x01');
    // Points 64 bytes into the 256, so that reads a little before or after the address still
    // succeed.
    const void* fakeObject[1] = {garbage.data() + 64};
    EXPECT_FALSE(lmw::IsInstanceHandle(fakeObject));
}

}  // namespace
