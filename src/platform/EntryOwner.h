// Who owns a file or folder, and whose ownership makes an entry safe to name by its path
// until the next restart: nobody without that owner's rights can replace what it names.
#pragma once

#include <windows.h>

#include <string>

namespace lmw {

// The owner of an open file or folder (the handle needs READ_CONTROL) in its string form,
// "S-1-5-18" say; empty when it cannot be read.
std::wstring OwnerSidOf(HANDLE entry);

// The user of the process's own token, in string form; a thread's impersonation does not
// count. Empty when it cannot be read.
std::wstring ProcessUserSid();

// True for LocalSystem, the Administrators group, TrustedInstaller and ProcessUserSid().
bool IsTrustedOwner(const std::wstring& ownerSid);

}  // namespace lmw
