#include <gtest/gtest.h>

#include <string>

#include "platform/LoadedModule.h"
#include "support/TestFiles.h"

namespace {

std::wstring PathOf(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, length);
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

TEST(LoadSystemModule, LoadsTheSystemFoldersCopy) {
    const lmw::LoadedModule module = lmw::LoadSystemModule(L"wtsapi32.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(0, _wcsicmp((SystemFolder() + L"\\wtsapi32.dll").c_str(), PathOf(module.get()).c_str()))
        << PathOf(module.get()).c_str();
}

// The fixture lies beside the test program, where a load by bare name would find it.
TEST(LoadSystemModule, NeverTakesAFileFromOutsideTheSystemFolder) {
    ASSERT_NE(INVALID_FILE_ATTRIBUTES,
              GetFileAttributesW((lmwtest::ProgramFolder() + L"RegAddOnNone.dll").c_str()));
    EXPECT_FALSE(lmw::LoadSystemModule(L"RegAddOnNone.dll"));
    EXPECT_EQ(nullptr, GetModuleHandleW(L"RegAddOnNone.dll"));
}

}  // namespace
