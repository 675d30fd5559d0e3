#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CPXDMWrapper.h"
#include "support/CaseName.h"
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

TEST_F(DeleteKeyTree, ASubkeyThatDoesNotOpenStaysAndFailsTheDeletion) {
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
        lmwtest::SetDword(root + L"\\" + name + L"\\child", L"v", 1);
    }
    // Under Wine a denied right fails every open that asks for it, but not the deletion.
    lmwtest::ScopedKeyDenial denial(root + L"\\b", DELETE);
    EXPECT_EQ(ERROR_ACCESS_DENIED, addOn.DeleteKeyTree(root.c_str()));
    // The walk goes on past it; it stays because what lies below it does.
    EXPECT_EQ(std::vector<std::wstring>{L"b"}, lmwtest::SubKeyNames(root));
    EXPECT_EQ(std::vector<std::wstring>{L"child"}, lmwtest::SubKeyNames(root + L"\\b"));
}

struct DeepTreeCase {
    const char* what;
    std::vector<std::wstring> names;  // from the top of the tree down
};

class DeepTree : public DeleteKeyTree, public testing::WithParamInterface<DeepTreeCase> {};

// The registry holds names of up to 255 characters at any depth, so paths from the root grow
// far beyond the 260 characters of a usual path buffer.
TEST_P(DeepTree, IsDeletedWhole) {
    std::wstring path = root;
    for (const std::wstring& name : GetParam().names) {
        path += L"\\" + name;
    }
    lmwtest::SetDword(path, L"v", 1);
    lmwtest::CreateKey(root + L"\\short");
    EXPECT_EQ(ERROR_SUCCESS, addOn.DeleteKeyTree(root.c_str()));
    EXPECT_FALSE(lmwtest::KeyExists(root));
    EXPECT_TRUE(lmwtest::KeyExists(driver.DriverKeyPath()));
}

std::vector<std::wstring> Repeated(size_t count, const std::wstring& name) {
    return std::vector<std::wstring>(count, name);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepTree, testing::Values(
    DeepTreeCase{"OneNameOf255", {std::wstring(255, L'n')}},
    DeepTreeCase{"NamesOf255AtEveryDepth", Repeated(4, std::wstring(255, L'n'))},
    DeepTreeCase{"TwoHundredDeep", Repeated(200, L"k")}),
    lmwtest::CaseName());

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
