#include <gtest/gtest.h>

#include <string>

#include "platform/WindowsVersion.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"
#include "support/WineVersion.h"

namespace {

TEST(WindowsVersion, ThisSystemIsXPOrLater) {
    EXPECT_TRUE(lmw::IsWindowsXPOrGreater());
}

struct VersionCase {
    const char* what;
    const wchar_t* wineVersion;
    DWORD expected;  // the probe's exit code: 1 for true
};

class WindowsVersionOf : public testing::TestWithParam<VersionCase> {};

// Each case starts a copy of the probe under a name of its own, for which Wine is told the
// version, so the cases run side by side.
TEST_P(WindowsVersionOf, ComparesMajorAndMinorTogether) {
    lmwtest::TestFolder folder;
    const std::wstring exeName = lmwtest::UniqueTestName() + L".exe";
    const std::wstring probe = folder.Path() + exeName;
    ASSERT_TRUE(CopyFileW((lmwtest::ProgramFolder() + L"lmw_version_probe.exe").c_str(), probe.c_str(),
                          FALSE));
    lmwtest::ScopedWineVersion version(exeName, GetParam().wineVersion);
    EXPECT_EQ(GetParam().expected, lmwtest::RunProgram(probe, L"\"" + probe + L"\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsVersionOf, testing::Values(
    VersionCase{"Version5_0", L"win2k", 0},
    VersionCase{"Version5_1", L"winxp", 1},
    VersionCase{"Version5_2", L"winxp64", 1},
    VersionCase{"Version6_0", L"vista", 1},
    VersionCase{"Version6_1", L"win7", 1},
    VersionCase{"Version10", L"win10", 1}),
    lmwtest::CaseName());

}  // namespace
