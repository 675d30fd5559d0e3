// The identity of the test's thread as the console-user code sees it under Wine: the user
// name comes from WINEUSERNAME, and tokens are told apart by their identifiers.
#pragma once

#include <windows.h>

#include <string>

#include "platform/UniqueHandle.h"

namespace lmwtest {

// The name that GetUserNameW answers while in scope (null: none, so it fails); the former
// value is put back afterwards.
class ScopedUserName {
public:
    explicit ScopedUserName(const wchar_t* name);
    ~ScopedUserName();
    ScopedUserName(const ScopedUserName&) = delete;
    ScopedUserName& operator=(const ScopedUserName&) = delete;

private:
    bool hadName_ = false;
    std::wstring formerName_;
};

// The calling thread impersonates the process's own user through a token of its own while in
// scope, as a caller in the spooler may; afterwards it reverts.
class ScopedCallerImpersonation {
public:
    ScopedCallerImpersonation();
    ~ScopedCallerImpersonation();
    ScopedCallerImpersonation(const ScopedCallerImpersonation&) = delete;
    ScopedCallerImpersonation& operator=(const ScopedCallerImpersonation&) = delete;

    ULONGLONG TokenId() const;

private:
    lmw::UniqueHandle token_;
};

// A token's identifier, unique to the token object.
ULONGLONG TokenId(HANDLE token);
// The identifier of the token the calling thread carries; 0 when it carries none.
ULONGLONG ThreadTokenId();
bool IsOpenHandle(HANDLE handle);

}  // namespace lmwtest
