#include "platform/ConsoleUserImpersonation.h"

namespace lmw {

TokenSteps SystemTokenSteps() {
    return TokenSteps{&DuplicateToken, &SetThreadToken, &OpenThreadToken, &RevertToSelf};
}

ConsoleUserImpersonation::ConsoleUserImpersonation(const TSAPIWrapper& sessions,
                                                   const TokenSteps& steps)
    : steps_(steps) {
    const DWORD session = sessions.GetActiveConsoleSessionId();
    if (session == kNoConsoleSession) {
        return;
    }
    HANDLE token = nullptr;
    if (!sessions.QueryUserToken(session, &token)) {
        return;
    }
    userToken_.reset(token);
    HANDLE duplicate = nullptr;
    if (!steps_.duplicateToken(userToken_.get(), SecurityImpersonation, &duplicate)) {
        return;
    }
    duplicate_.reset(duplicate);
    if (!SaveCallerToken()) {
        return;
    }
    impersonating_ = steps_.setThreadToken(nullptr, duplicate_.get()) != FALSE;
}

// A thread that impersonates someone when it calls in must do so again afterwards: in the
// spooler, reverting would leave the caller's thread running as the service account. A token
// that is there but cannot be opened could not be put back, so the thread is then left as it
// is and the query answers for the caller's identity.
bool ConsoleUserImpersonation::SaveCallerToken() {
    HANDLE token = nullptr;
    if (steps_.openThreadToken(GetCurrentThread(), TOKEN_IMPERSONATE, TRUE, &token)) {
        callerToken_.reset(token);
        return true;
    }
    return GetLastError() == ERROR_NO_TOKEN;
}

ConsoleUserImpersonation::~ConsoleUserImpersonation() {
    if (!impersonating_) {
        return;
    }
    if (!callerToken_ || !steps_.setThreadToken(nullptr, callerToken_.get())) {
        steps_.revertToSelf();
    }
}

}  // namespace lmw
