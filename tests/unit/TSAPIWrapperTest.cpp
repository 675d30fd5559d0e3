#include <gtest/gtest.h>

#include <string>

#include "platform/TSAPIWrapper.h"
#include "platform/UniqueHandle.h"
#include "support/TestFiles.h"

namespace {

std::wstring LoadedPathOf(const wchar_t* moduleName) {
    HMODULE module = GetModuleHandleW(moduleName);
    if (module == nullptr) {
        return L"";
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\";
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& start) {
    return text.size() >= start.size() &&
           CompareStringOrdinal(text.c_str(), static_cast<int>(start.size()), start.c_str(),
                                static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

// A DLL search location that a caller of the host program has added: a module of a system
// name placed there must never be taken for the system's.
class ScopedDllDirectory {
public:
    explicit ScopedDllDirectory(const std::wstring& folder) { SetDllDirectoryW(folder.c_str()); }
    ~ScopedDllDirectory() { SetDllDirectoryW(nullptr); }
    ScopedDllDirectory(const ScopedDllDirectory&) = delete;
    ScopedDllDirectory& operator=(const ScopedDllDirectory&) = delete;
};

TEST(TSAPIWrapper, LoadsBothEntriesAndAsksTheSystem) {
    TSAPIWrapper sessions;
    ASSERT_EQ(S_OK, sessions.Load());
    const DWORD session = sessions.GetActiveConsoleSessionId();
    EXPECT_EQ(WTSGetActiveConsoleSessionId(), session);
    lmw::UniqueHandle token;
    EXPECT_TRUE(sessions.QueryUserToken(session, token.receive()));
    EXPECT_TRUE(token);
}

TEST(TSAPIWrapper, TakesWtsapi32FromTheSystemFolderOnly) {
    ASSERT_EQ(nullptr, GetModuleHandleW(L"wtsapi32.dll"));
    lmwtest::TestFolder planted;
    lmwtest::CopyFixture(L"RegAddOnNone.dll", planted.Path(), L"wtsapi32.dll");
    ScopedDllDirectory searched(planted.Path());
    {
        // The planted file is what a load by bare name would take.
        HMODULE bare = LoadLibraryW(L"wtsapi32.dll");
        ASSERT_NE(nullptr, bare);
        EXPECT_TRUE(StartsWithIgnoringCase(LoadedPathOf(L"wtsapi32.dll"), planted.Path()));
        FreeLibrary(bare);
        ASSERT_EQ(nullptr, GetModuleHandleW(L"wtsapi32.dll"));
    }
    TSAPIWrapper sessions;
    ASSERT_EQ(S_OK, sessions.Load());
    EXPECT_TRUE(StartsWithIgnoringCase(LoadedPathOf(L"wtsapi32.dll"), SystemFolder()))
        << LoadedPathOf(L"wtsapi32.dll").c_str();
    EXPECT_TRUE(StartsWithIgnoringCase(LoadedPathOf(L"kernel32.dll"), SystemFolder()));
}

TEST(TSAPIWrapper, DestructionFreesWhatLoadLoaded) {
    ASSERT_EQ(nullptr, GetModuleHandleW(L"wtsapi32.dll"));
    {
        TSAPIWrapper sessions;
        ASSERT_EQ(S_OK, sessions.Load());
        EXPECT_NE(nullptr, GetModuleHandleW(L"wtsapi32.dll"));
    }
    EXPECT_EQ(nullptr, GetModuleHandleW(L"wtsapi32.dll"));
}

TEST(TSAPIWrapper, WithoutEntriesThereIsNoSessionAndNoToken) {
    TSAPIWrapper sessions(nullptr, nullptr);
    EXPECT_EQ(kNoConsoleSession, sessions.GetActiveConsoleSessionId());
    HANDLE token = nullptr;
    EXPECT_FALSE(sessions.QueryUserToken(1, &token));
    EXPECT_EQ(nullptr, token);

    TSAPIWrapper unloaded;
    EXPECT_EQ(kNoConsoleSession, unloaded.GetActiveConsoleSessionId());
    EXPECT_FALSE(unloaded.QueryUserToken(1, &token));
}

}  // namespace
