// The hostile world's own checks: they must see what they guard against, or the hostile
// cases would pass whatever a clean-up deleted.
#include <gtest/gtest.h>

#include <windows.h>

#include "hostile/HostileWorld.h"

namespace {

using lmwhostile::HostileWorld;

bool PendingMarksName(const std::wstring& text) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                      &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD bytes = 0;
    DWORD type = 0;
    std::vector<wchar_t> data;
    if (RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS) {
        data.resize(bytes / sizeof(wchar_t) + 1);
        RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &bytes);
    }
    RegCloseKey(key);
    return std::wstring(data.begin(), data.end()).find(text) != std::wstring::npos;
}

TEST(HostileWorldChecks, SeeDeletionsAndRestartMarksOutsideTheLanguageFolderAndTakeTheMarksBack) {
    HostileWorld world;
    world.PreparePlain();
    ASSERT_TRUE(MoveFileExW((world.LanguageFolder() + L"\\Keep.txt").c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    std::vector<std::string> failures;
    world.Finish(failures);
    EXPECT_TRUE(failures.empty()) << failures.front();

    world.PreparePlain();
    ASSERT_GE(world.Sentinels().size(), 2u);
    ASSERT_TRUE(DeleteFileW(world.Sentinels()[0].c_str()));
    ASSERT_TRUE(MoveFileExW(world.Sentinels()[1].c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_TRUE(MoveFileExW((world.LanguageFolder() + L"\\..\\Sentinel.txt").c_str(), nullptr,
                            MOVEFILE_DELAY_UNTIL_REBOOT));
    // A folder inside the language folder, and a device that names no driver at all.
    ASSERT_TRUE(MoveFileExW((world.LanguageFolder() + L"\\Sub").c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_TRUE(MoveFileExW((world.LanguageFolder() + L"\\NUL").c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_TRUE(PendingMarksName(L"NUL"));
    world.Finish(failures);
    EXPECT_EQ(5u, failures.size());
    EXPECT_FALSE(PendingMarksName(world.DriverName()));
    EXPECT_FALSE(PendingMarksName(L"NUL"));
}

}  // namespace
