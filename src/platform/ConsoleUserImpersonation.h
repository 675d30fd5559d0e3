// Runs the calling thread as the user of the active console session for one query.
#pragma once

#include <windows.h>

#include "platform/TSAPIWrapper.h"
#include "platform/UniqueHandle.h"

namespace lmw {

// The token functions that the impersonation calls. They come as a table, the system's own
// by default, so that a test can make one of them fail, which the system does not do on
// demand.
struct TokenSteps {
    BOOL(WINAPI* duplicateToken)(HANDLE token, SECURITY_IMPERSONATION_LEVEL level, PHANDLE duplicate);
    BOOL(WINAPI* setThreadToken)(PHANDLE thread, HANDLE token);
    BOOL(WINAPI* openThreadToken)(HANDLE thread, DWORD access, BOOL openAsSelf, PHANDLE token);
    BOOL(WINAPI* revertToSelf)();
};

TokenSteps SystemTokenSteps();

// From construction to destruction the calling thread carries the console user's token, when
// one can be had: a session, its user's token, an impersonation duplicate, set on the thread.
// When any of these is missing the thread keeps the identity it has, and the query made in
// between answers for that identity instead. The destructor puts back the impersonation that
// the thread carried before (none: back to the process identity) and closes the tokens.
class ConsoleUserImpersonation {
public:
    explicit ConsoleUserImpersonation(const TSAPIWrapper& sessions,
                                      const TokenSteps& steps = SystemTokenSteps());
    ~ConsoleUserImpersonation();
    ConsoleUserImpersonation(const ConsoleUserImpersonation&) = delete;
    ConsoleUserImpersonation& operator=(const ConsoleUserImpersonation&) = delete;

    bool Active() const { return impersonating_; }

private:
    bool SaveCallerToken();

    TokenSteps steps_;
    UniqueHandle callerToken_;  // the thread's own impersonation before, if it had one
    UniqueHandle userToken_;
    UniqueHandle duplicate_;    // declared last: closed first
    bool impersonating_ = false;
};

}  // namespace lmw
