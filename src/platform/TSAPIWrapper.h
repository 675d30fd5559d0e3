// The terminal-services entries, loaded at run time from the system folder.
#pragma once

#include <windows.h>

#include "platform/LoadedModule.h"

// The session identifier that means no session is attached to the console.
constexpr DWORD kNoConsoleSession = 0xFFFFFFFF;

class TSAPIWrapper {
public:
    using SessionEntry = DWORD(WINAPI*)();
    using TokenEntry = BOOL(WINAPI*)(ULONG session, PHANDLE token);

    TSAPIWrapper() = default;
    // Entries of the caller's own in place of the system's, and no module: this is how a test
    // stands in for a console without a session or a user whose token cannot be had, which
    // the system cannot be made to produce on demand.
    TSAPIWrapper(SessionEntry session, TokenEntry token) : session_(session), token_(token) {}
    virtual ~TSAPIWrapper();
    TSAPIWrapper(const TSAPIWrapper&) = delete;
    TSAPIWrapper& operator=(const TSAPIWrapper&) = delete;

    // S_OK when both entries are resolved, E_FAIL at the first module or entry missing; what
    // was loaded until then stays for the destructor.
    HRESULT Load();

    // kNoConsoleSession when the session entry is missing.
    DWORD GetActiveConsoleSessionId() const;
    // FALSE when the token entry is missing.
    BOOL QueryUserToken(DWORD session, HANDLE* token) const;

private:
    lmw::LoadedModule kernel32_;
    lmw::LoadedModule wtsapi32_;
    SessionEntry session_ = nullptr;  // WTSGetActiveConsoleSessionId of kernel32
    TokenEntry token_ = nullptr;      // WTSQueryUserToken of wtsapi32
};
