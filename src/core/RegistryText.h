// Registry data taken as text: never past the data's end, never past its first NUL.
#pragma once

#include <windows.h>

#include <string>

#include "platform/CPXDMWrapper.h"

namespace lmw {

// The UTF-16 text of `byteCount` bytes of data. An odd byte count uses only the whole
// characters; without a NUL the text ends at the data's end.
std::wstring TextOfRegistryData(const BYTE* data, DWORD byteCount);

// A value of any type under HKEY_LOCAL_MACHINE `keyPath`, read through the add-on module:
// the size first, then the data. 1 with the text; -1 when an entry is missing, the key does
// not open, or the value cannot be read or holds no data.
int ReadAddOnText(const CPXDMWrapper& addOn, const std::wstring& keyPath, const wchar_t* valueName,
                  std::wstring& text);

// The same read through the system's registry functions, for keys outside the driver's.
int ReadSystemText(const wchar_t* keyPath, const wchar_t* valueName, std::wstring& text);

}  // namespace lmw
