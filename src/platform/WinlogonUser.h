// The console user on systems older than 5.1, which have no console sessions: the Winlogon
// alternate default user, that account's security identifier and the locale in its hive.
#pragma once

#include <windows.h>

#include "lmw.h"

// Results are the library's codes (lmw.h).
namespace lmw {

// Winlogon "AltDefaultUserName" into `buffer` of `capacity` characters: 1, or -1 when the
// value is missing or its text does not fit with its terminator (or the buffer is null).
int GetWinlogonUserName(wchar_t* buffer, size_t capacity);

constexpr size_t kWinlogonDomainCapacity = 260;
// Winlogon "AltDefaultDomainName" into a buffer of kWinlogonDomainCapacity characters.
int GetWinlogonDomainName(wchar_t* buffer);

// The default language of the Winlogon user: 1, -1, or -3 when memory runs out.
int GetWinlogonUserLangID(WORD* langID);

// The language of the "Locale" value in the hive of the user with the security identifier
// in string form: 1, -1 (no identifier, key or value, or an empty value), -3.
int GetUserLocaleFromProfile(const wchar_t* sid, WORD* langID);

}  // namespace lmw
