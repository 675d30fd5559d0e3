#include <gtest/gtest.h>

#include "platform/CPXDMWrapper.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

class DeleteKeyTree : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str())); }

    TestDriver driver;
    CPXDMWrapper addOn;
    std::wstring root = driver.DriverKeyPath() + L"\\Tree";
};

TEST_F(DeleteKeyTree, DeletesSubkeysWhoseNamesGrowLongerTowardsLowerIndices) {
    // Enumerated in this order, so each lower index has a longer name than the one
    // visited before it: the name capacity must be given afresh for every subkey.
    for (const wchar_t* name : {L"aaaaaaaa", L"bbbbbb", L"cccc", L"dd"}) {
        lmwtest::SetDword(root + L"\\" + name + L"\\child\\grandchild", L"v", 1);
        lmwtest::SetDword(root + L"\\" + name, L"v", 1);
    }
    EXPECT_EQ(ERROR_SUCCESS, addOn.DeleteKeyTree(root.c_str()));
    EXPECT_FALSE(lmwtest::KeyExists(root));
    EXPECT_TRUE(lmwtest::KeyExists(driver.DriverKeyPath()));
}

TEST_F(DeleteKeyTree, AMissingKeyGivesTheModulesFailureToDeleteIt) {
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, addOn.DeleteKeyTree(root.c_str()));
}

TEST_F(DeleteKeyTree, ASubkeyWhosePathExceeds259CharactersStaysAndFailsTheDeletion) {
    const std::wstring longName(259 - root.size(), L'n');  // root + "\" + name = 260
    lmwtest::CreateKey(root + L"\\" + longName);
    lmwtest::CreateKey(root + L"\\short");
    EXPECT_EQ(ERROR_ACCESS_DENIED, addOn.DeleteKeyTree(root.c_str()));
    EXPECT_EQ(std::vector<std::wstring>{longName}, lmwtest::SubKeyNames(root));
}

TEST(DeleteKeyTreeWithoutDeleteEntry, AnswersTheMissingEntryAndDeletesNothing) {
    TestDriver driver(L"RegAddOnNoDeleteKey.dll");
    CPXDMWrapper addOn;
    ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str()));
    const std::wstring root = driver.DriverKeyPath() + L"\\Tree";
    lmwtest::CreateKey(root + L"\\child");
    EXPECT_EQ(kMissingEntry, addOn.DeleteKeyTree(root.c_str()));
    EXPECT_TRUE(lmwtest::KeyExists(root + L"\\child"));
}

}  // namespace
