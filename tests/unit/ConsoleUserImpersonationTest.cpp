#include <gtest/gtest.h>

#include <memory>

#include "platform/ConsoleUserImpersonation.h"
#include "support/CaseName.h"
#include "support/UserIdentity.h"

namespace {

using lmw::ConsoleUserImpersonation;
using lmw::TokenSteps;

// What the stand-in entries and token steps were asked, and how they are to fail. Each test
// runs in a process of its own; SetUp starts every one afresh.
struct Recorder {
    bool failUserToken = false;
    bool failDuplicate = false;
    int failSetOnCall = 0;  // 0: never
    DWORD openThreadTokenError = 0;  // 0: the real answer

    int userTokenCalls = 0;
    ULONG askedSession = 0;
    int duplicateCalls = 0;
    SECURITY_IMPERSONATION_LEVEL duplicateLevel = SecurityAnonymous;
    int setCalls = 0;
    int openCalls = 0;
    int revertCalls = 0;
    HANDLE userToken = nullptr;
    HANDLE duplicate = nullptr;
    ULONGLONG duplicateId = 0;
};

Recorder recorded;

DWORD WINAPI NoSession() {
    return kNoConsoleSession;
}

DWORD WINAPI SessionOne() {
    return 1;
}

// A real token, as the system would hand out: the process's own.
BOOL WINAPI UserToken(ULONG session, PHANDLE token) {
    ++recorded.userTokenCalls;
    recorded.askedSession = session;
    if (recorded.failUserToken) {
        return FALSE;
    }
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, token)) {
        return FALSE;
    }
    recorded.userToken = *token;
    return TRUE;
}

BOOL WINAPI Duplicate(HANDLE token, SECURITY_IMPERSONATION_LEVEL level, PHANDLE duplicate) {
    ++recorded.duplicateCalls;
    recorded.duplicateLevel = level;
    if (recorded.failDuplicate || !DuplicateToken(token, level, duplicate)) {
        return FALSE;
    }
    recorded.duplicate = *duplicate;
    recorded.duplicateId = lmwtest::TokenId(*duplicate);
    return TRUE;
}

BOOL WINAPI SetToken(PHANDLE thread, HANDLE token) {
    if (++recorded.setCalls == recorded.failSetOnCall) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return SetThreadToken(thread, token);
}

BOOL WINAPI OpenToken(HANDLE thread, DWORD access, BOOL openAsSelf, PHANDLE token) {
    ++recorded.openCalls;
    if (recorded.openThreadTokenError != 0) {
        SetLastError(recorded.openThreadTokenError);
        return FALSE;
    }
    return OpenThreadToken(thread, access, openAsSelf, token);
}

BOOL WINAPI Revert() {
    ++recorded.revertCalls;
    return RevertToSelf();
}

constexpr TokenSteps kRecordedSteps{&Duplicate, &SetToken, &OpenToken, &Revert};

enum class Carried { None, Caller, ConsoleUser };

struct FrameCase {
    const char* what;
    TSAPIWrapper::SessionEntry session;
    bool callerImpersonates;
    bool failUserToken;
    bool failDuplicate;
    int failSetOnCall;
    DWORD openThreadTokenError;
    // Expected:
    int userTokenCalls;
    int duplicateCalls;
    int setCalls;
    int revertCalls;
    Carried during;
    Carried after;
};

class ImpersonationFrame : public testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override { recorded = Recorder{}; }
    void TearDown() override { RevertToSelf(); }

    ULONGLONG IdOf(Carried carried, ULONGLONG callerId) const {
        switch (carried) {
        case Carried::Caller:
            return callerId;
        case Carried::ConsoleUser:
            return recorded.duplicateId;
        default:
            return 0;
        }
    }
};

TEST_P(ImpersonationFrame, TakesTheTokenPathAndLeavesTheThreadAsItFoundIt) {
    const FrameCase& c = GetParam();
    recorded.failUserToken = c.failUserToken;
    recorded.failDuplicate = c.failDuplicate;
    recorded.failSetOnCall = c.failSetOnCall;
    recorded.openThreadTokenError = c.openThreadTokenError;
    std::unique_ptr<lmwtest::ScopedCallerImpersonation> caller;
    ULONGLONG callerId = 0;
    if (c.callerImpersonates) {
        caller = std::make_unique<lmwtest::ScopedCallerImpersonation>();
        callerId = caller->TokenId();
    }

    TSAPIWrapper sessions(c.session, &UserToken);
    ULONGLONG during = 0;
    {
        ConsoleUserImpersonation frame(sessions, kRecordedSteps);
        EXPECT_EQ(c.during == Carried::ConsoleUser, frame.Active());
        during = lmwtest::ThreadTokenId();
    }

    EXPECT_EQ(c.userTokenCalls, recorded.userTokenCalls);
    EXPECT_EQ(c.duplicateCalls, recorded.duplicateCalls);
    EXPECT_EQ(c.setCalls, recorded.setCalls);
    EXPECT_EQ(c.revertCalls, recorded.revertCalls);
    if (recorded.userTokenCalls != 0) {
        EXPECT_EQ(1u, recorded.askedSession);
    }
    if (recorded.duplicateCalls != 0) {
        EXPECT_EQ(SecurityImpersonation, recorded.duplicateLevel);
    }
    EXPECT_EQ(IdOf(c.during, callerId), during);
    EXPECT_EQ(IdOf(c.after, callerId), lmwtest::ThreadTokenId());
    EXPECT_FALSE(lmwtest::IsOpenHandle(recorded.userToken));
    EXPECT_FALSE(lmwtest::IsOpenHandle(recorded.duplicate));
}

using C = Carried;
INSTANTIATE_TEST_SUITE_P(Cases, ImpersonationFrame, testing::Values(
    //        what                            session     caller fToken fDup  fSet openError
    FrameCase{"NoConsoleSession",             &NoSession,  false, false, false, 0, 0,
              0, 0, 0, 0, C::None, C::None},
    FrameCase{"UserTokenCannotBeHad",         &SessionOne, false, true,  false, 0, 0,
              1, 0, 0, 0, C::None, C::None},
    FrameCase{"DuplicateFails",               &SessionOne, false, false, true,  0, 0,
              1, 1, 0, 0, C::None, C::None},
    FrameCase{"SettingOnTheThreadFails",      &SessionOne, false, false, false, 1, 0,
              1, 1, 1, 0, C::None, C::None},
    FrameCase{"ImpersonatesThenReverts",      &SessionOne, false, false, false, 0, 0,
              1, 1, 1, 1, C::ConsoleUser, C::None},
    FrameCase{"PutsBackTheCallersToken",      &SessionOne, true,  false, false, 0, 0,
              1, 1, 2, 0, C::ConsoleUser, C::Caller},
    FrameCase{"CallerTokenThatDoesNotOpenIsKept", &SessionOne, true, false, false, 0, ERROR_ACCESS_DENIED,
              1, 1, 0, 0, C::Caller, C::Caller},
    FrameCase{"PuttingBackFailsReverts",      &SessionOne, true,  false, false, 2, 0,
              1, 1, 2, 1, C::ConsoleUser, C::None},
    FrameCase{"NoSessionKeepsTheCallersToken", &NoSession, true,  false, false, 0, 0,
              0, 0, 0, 0, C::Caller, C::Caller}),
    lmwtest::CaseName());

TEST(ImpersonationFrameSystemSteps, ImpersonateThroughTheRealEntriesAndRevert) {
    TSAPIWrapper sessions;
    ASSERT_EQ(S_OK, sessions.Load());
    {
        ConsoleUserImpersonation frame(sessions);
        EXPECT_TRUE(frame.Active());
        EXPECT_NE(0u, lmwtest::ThreadTokenId());
    }
    EXPECT_EQ(0u, lmwtest::ThreadTokenId());
}

}  // namespace
