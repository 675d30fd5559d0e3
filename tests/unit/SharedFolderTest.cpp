// Shared folders on the real file system. The access they are given cannot be read back
// under Wine; the list itself is tested on descriptors in memory.
#include <gtest/gtest.h>

#include <string>

#include "platform/LocalMemory.h"
#include "platform/SharedFolder.h"
#include "support/TestFiles.h"

namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class SharedFolder : public testing::Test {
protected:
    // The test folder without its trailing backslash.
    std::wstring Base() const { return base.Path().substr(0, base.Path().size() - 1); }

    lmwtest::TestFolder base;
};

TEST_F(SharedFolder, CreatesTheMissingParentButNotThePathItself) {
    ASSERT_TRUE(CreateDirectoryW((Base() + L"\\a").c_str(), nullptr));
    EXPECT_EQ(1, lmw::CreateParentDirectories(Base() + L"\\a\\b\\c"));
    EXPECT_TRUE(Exists(Base() + L"\\a\\b"));
    EXPECT_FALSE(Exists(Base() + L"\\a\\b\\c"));
}

TEST_F(SharedFolder, CreatesEveryMissingFolderFromTheTopDown) {
    EXPECT_EQ(1, lmw::CreateParentDirectories(Base() + L"\\a\\b\\c\\file.txt"));
    EXPECT_TRUE(Exists(Base() + L"\\a\\b\\c"));
    EXPECT_FALSE(Exists(Base() + L"\\a\\b\\c\\file.txt"));
}

TEST_F(SharedFolder, AnExistingParentCreatesNothing) {
    EXPECT_EQ(1, lmw::CreateParentDirectories(Base() + L"\\new"));
    EXPECT_FALSE(Exists(Base() + L"\\new"));
    // A trailing backslash names the folder itself as the path; its parent exists too.
    EXPECT_EQ(1, lmw::CreateParentDirectories(Base() + L"\\"));
}

TEST_F(SharedFolder, NoExistingFolderAboveFails) {
    EXPECT_EQ(-1, lmw::CreateParentDirectories(L"M:\\lmw\\missing\\drive"));
    EXPECT_FALSE(Exists(L"M:\\lmw"));
    // A folder part beyond 255 characters cannot be split.
    const std::wstring longPath = Base() + L"\\" + std::wstring(260, L'x') + L"\\file";
    EXPECT_EQ(-1, lmw::CreateParentDirectories(longPath));
}

TEST_F(SharedFolder, CreateSharedDirectoryCreatesOnlyWhatIsNew) {
    const std::wstring folder = Base() + L"\\shared";
    EXPECT_EQ(1, lmw::CreateSharedDirectory(folder));
    EXPECT_TRUE(Exists(folder));
    EXPECT_EQ(-1, lmw::CreateSharedDirectory(folder));
    EXPECT_EQ(-1, lmw::CreateSharedDirectory(Base() + L"\\missing\\shared"));
    EXPECT_FALSE(Exists(Base() + L"\\missing"));
}

TEST_F(SharedFolder, GrantAccessToFileWritesOnlyWhereThereIsAFile) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone));
    const lmw::AllocatedSid owned(everyone);
    EXPECT_EQ(1, lmw::GrantAccessToFile(Base(), everyone));
    EXPECT_EQ(0, lmw::GrantAccessToFile(Base() + L"\\missing", everyone));
}

}  // namespace
