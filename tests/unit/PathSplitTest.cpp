#include <gtest/gtest.h>

#include "platform/PathSplit.h"

namespace {

struct SplitCase {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* extension;
};

class PathSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, SplitsIntoFourParts) {
    lmw::PathParts parts;
    ASSERT_TRUE(lmw::SplitPath(GetParam().path, parts));
    EXPECT_EQ(GetParam().drive, parts.drive);
    EXPECT_EQ(GetParam().folder, parts.folder);
    EXPECT_EQ(GetParam().name, parts.name);
    EXPECT_EQ(GetParam().extension, parts.extension);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathSplit, testing::Values(
    SplitCase{L"C:\\Drv\\Res.dll", L"C:", L"\\Drv\\", L"Res", L".dll"},
    SplitCase{L"C:\\Drv\\Res", L"C:", L"\\Drv\\", L"Res", L""},
    SplitCase{L"C:\\Drv\\Res.x.dll", L"C:", L"\\Drv\\", L"Res.x", L".dll"},
    SplitCase{L"C:\\Dr.v\\Res", L"C:", L"\\Dr.v\\", L"Res", L""},
    SplitCase{L"C:/a/b.ini", L"C:", L"/a/", L"b", L".ini"},
    SplitCase{L"x.ini", L"", L"", L"x", L".ini"},
    SplitCase{L"C:\\Drv\\", L"C:", L"\\Drv\\", L"", L""},
    SplitCase{L"C:\\Drv\\.xml", L"C:", L"\\Drv\\", L"", L".xml"},
    SplitCase{L"\\\\server\\share\\d.ini", L"", L"\\\\server\\share\\", L"d", L".ini"}));

TEST(PathSplit, RefusesAFolderOfMoreThan255Characters) {
    const std::wstring fits = L"C:\\" + std::wstring(253, L'f') + L"\\";  // 255 characters
    const std::wstring tooLong = L"C:\\" + std::wstring(254, L'f') + L"\\";
    std::wstring drive;
    std::wstring folder;
    EXPECT_TRUE(lmw::SplitDriveAndFolder(fits + L"x.ini", drive, folder));
    EXPECT_EQ(255u, folder.size());
    EXPECT_FALSE(lmw::SplitDriveAndFolder(tooLong + L"x.ini", drive, folder));
}

TEST(PathSplit, RefusesANameOfMoreThan255Characters) {
    lmw::PathParts parts;
    EXPECT_TRUE(lmw::SplitPath(L"C:\\d\\" + std::wstring(255, L'n') + L".x", parts));
    EXPECT_FALSE(lmw::SplitPath(L"C:\\d\\" + std::wstring(256, L'n') + L".x", parts));
}

TEST(PathSplit, TellsFullyQualifiedLocations) {
    EXPECT_TRUE(lmw::IsFullyQualified(L"C:\\Drv\\"));
    EXPECT_TRUE(lmw::IsFullyQualified(L"c:/Drv/"));
    EXPECT_TRUE(lmw::IsFullyQualified(L"\\\\server\\share\\"));
    EXPECT_FALSE(lmw::IsFullyQualified(L""));
    EXPECT_FALSE(lmw::IsFullyQualified(L"Drv\\"));
    EXPECT_FALSE(lmw::IsFullyQualified(L"\\Drv\\"));
    EXPECT_FALSE(lmw::IsFullyQualified(L"C:Drv\\"));
    EXPECT_FALSE(lmw::IsFullyQualified(L"C:"));
}

}  // namespace
