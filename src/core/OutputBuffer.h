// The two-call protocol through which every output string and array reaches a caller.
#pragma once

#include <windows.h>

#include <string>

#include "lmw.h"

namespace lmw {

// Strings, sizes in characters including the terminator. Without a buffer the size is
// reported with -6; a copy that fails (capacity 0, above 2,147,483,647, or too small)
// keeps what fits, terminated, and answers `failedCopyResult`. *size is the needed size
// afterwards in every case.
int WriteStringOut(const std::wstring& value, wchar_t* buffer, DWORD* size,
                   int failedCopyResult = LMW_E_MOREDATA);

// Arrays, sizes in bytes. Without a buffer, or with a smaller one, the size is reported
// with -6 and nothing is copied.
int WriteBytesOut(const void* data, DWORD byteCount, void* buffer, DWORD* size);

}  // namespace lmw
