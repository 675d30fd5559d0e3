#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/UserIdentity.h"

namespace {

using lmwtest::TestDriver;

DWORD WINAPI NoSession() {
    return kNoConsoleSession;
}

BOOL WINAPI NoUserToken(ULONG, PHANDLE) {
    return FALSE;
}

class ConsoleUser : public testing::Test {
protected:
    void UseSystemSessions() {
        instance->TSAPI = std::make_unique<TSAPIWrapper>();
        ASSERT_EQ(S_OK, instance->TSAPI->Load());
    }

    std::wstring UserKeyPath(const std::wstring& name) const {
        return driver.DriverKeyPath() + L"\\UserProfile\\" + name;
    }

    lmwtest::ScopedUserName userName{L"consoleuser"};
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_F(ConsoleUser, WithoutSessionWrapperBothQueriesFailAndWriteNothing) {
    wchar_t name[257] = L"kept";
    EXPECT_EQ(LMW_E_FAIL, instance->GetConsoleUserName(name));
    EXPECT_STREQ(L"kept", name);
    WORD langID = 0x1234;
    EXPECT_EQ(LMW_E_FAIL, instance->GetConsoleUserLangID(&langID));
    EXPECT_EQ(LMW_E_FAIL, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(0x1234, langID);
    std::wstring path = L"kept";
    EXPECT_EQ(LMW_E_FAIL, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(L"kept", path);
}

TEST_F(ConsoleUser, AnswersForTheConsoleSessionsUser) {
    UseSystemSessions();
    wchar_t name[257] = {};
    EXPECT_EQ(LMW_OK, instance->GetConsoleUserName(name));
    EXPECT_STREQ(L"consoleuser", name);
    WORD langID = 0;
    EXPECT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(GetUserDefaultLangID(), langID);
    std::wstring path = L"replaced";
    EXPECT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(UserKeyPath(L"consoleuser"), path);
    EXPECT_EQ(0u, lmwtest::ThreadTokenId());
}

TEST_F(ConsoleUser, KeyPathNamesDriverAndUserAsGiven) {
    UseSystemSessions();
    lmwtest::ScopedUserName user1(L"user1");
    instance->DriverName = L"DriverA";
    std::wstring path;
    EXPECT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(L"Software\\QUELM\\PRINTER\\DriverA\\UserProfile\\user1", path);
}

TEST_F(ConsoleUser, ACallersImpersonationIsOnTheThreadAgainAfterEachQuery) {
    UseSystemSessions();
    lmwtest::ScopedCallerImpersonation caller;
    WORD langID = 0;
    ASSERT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(caller.TokenId(), lmwtest::ThreadTokenId());
    std::wstring path;
    ASSERT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(caller.TokenId(), lmwtest::ThreadTokenId());
}

TEST_F(ConsoleUser, WithoutAConsoleUserTheThreadsOwnIdentityAnswers) {
    const struct {
        TSAPIWrapper::SessionEntry session;
        TSAPIWrapper::TokenEntry token;
    } consoles[] = {{&NoSession, &NoUserToken}, {&WTSGetActiveConsoleSessionId, &NoUserToken},
                    {nullptr, nullptr}};
    for (const auto& console : consoles) {
        instance->TSAPI = std::make_unique<TSAPIWrapper>(console.session, console.token);
        WORD langID = 0;
        EXPECT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
        EXPECT_EQ(GetUserDefaultLangID(), langID);
        std::wstring path;
        EXPECT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
        EXPECT_EQ(UserKeyPath(L"consoleuser"), path);
    }
}

TEST_F(ConsoleUser, ANameTheSystemCannotGiveFailsTheKeyPath) {
    UseSystemSessions();
    lmwtest::ScopedUserName noName(nullptr);
    wchar_t name[257] = {};
    EXPECT_EQ(LMW_E_FAIL, instance->GetConsoleUserName(name));
    std::wstring path = L"kept";
    EXPECT_EQ(LMW_E_FAIL, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(L"kept", path);
    EXPECT_EQ(0u, lmwtest::ThreadTokenId());
}

struct NameLengthCase {
    const char* what;
    size_t length;
    int expected;
};

class ConsoleUserNameLength : public ConsoleUser,
                              public testing::WithParamInterface<NameLengthCase> {};

TEST_P(ConsoleUserNameLength, FitsTheNameBufferOrFails) {
    UseSystemSessions();
    const std::wstring longName(GetParam().length, L'n');
    lmwtest::ScopedUserName user(longName.c_str());
    std::wstring path = L"kept";
    EXPECT_EQ(GetParam().expected, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(GetParam().expected == LMW_OK ? UserKeyPath(longName) : L"kept", path);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleUserNameLength, testing::Values(
    NameLengthCase{"OneCharacter", 1, LMW_OK},
    NameLengthCase{"TwoHundredFiftySix", 256, LMW_OK},
    NameLengthCase{"TwoHundredFiftySeven", 257, LMW_E_FAIL}),
    lmwtest::CaseName());

// Registered to run with LC_ALL=ja_JP.UTF-8: the default language is the user's locale's.
TEST(ConsoleUserUserJa, DefaultLanguageIsTheLocalesLanguage) {
    lmwtest::TestDriver driver;
    auto instance = driver.MakeInstance();
    instance->TSAPI = std::make_unique<TSAPIWrapper>();
    ASSERT_EQ(S_OK, instance->TSAPI->Load());
    WORD langID = 0;
    EXPECT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(0x0411, langID);
}

}  // namespace
