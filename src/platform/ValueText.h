// Values of the system's own registry read as text, whatever type they were stored with.
#pragma once

#include <windows.h>

#include <string>

namespace lmw {

// Reads the value into a zeroed buffer one character longer than its data, so the text ends
// even when the value was stored without a terminator or with an odd number of bytes; `text`
// is what precedes the first null and `byteCount` the size of the data. Returns the
// registry's result, or ERROR_MORE_DATA for a value of more than maxBytes bytes. Throws
// std::bad_alloc.
LONG ReadValueText(HKEY key, const wchar_t* valueName, DWORD maxBytes, std::wstring& text,
                   DWORD& byteCount);

}  // namespace lmw
