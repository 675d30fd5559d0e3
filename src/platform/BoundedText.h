// Bounded copies into fixed buffers sized in characters.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace lmw {

// The largest capacity a bounded copy accepts, as in the system's safe-string functions.
constexpr size_t kMaxTextCapacity = 2147483647;

// HRESULT forms of the safe-string failures.
constexpr HRESULT kInvalidCapacity = static_cast<HRESULT>(0x80070057);  // E_INVALIDARG
constexpr HRESULT kInsufficientBuffer = static_cast<HRESULT>(0x8007007A);

// Copies `length` characters of `source` and a terminator into `dest`, which holds
// `capacity` characters. A capacity of 0 or above kMaxTextCapacity fails with
// kInvalidCapacity (an empty text is left for a non-zero capacity); text that does not
// fit fails with kInsufficientBuffer and keeps as much as fits, terminated.
HRESULT BoundedCopy(wchar_t* dest, size_t capacity, const wchar_t* source, size_t length);

inline HRESULT BoundedCopy(wchar_t* dest, size_t capacity, const std::wstring& source) {
    return BoundedCopy(dest, capacity, source.c_str(), source.size());
}

template <size_t N>
HRESULT BoundedCopy(wchar_t (&dest)[N], const std::wstring& source) {
    return BoundedCopy(dest, N, source.c_str(), source.size());
}

// The text of a fixed buffer up to its terminator, never past the buffer's end.
std::wstring TextOf(const wchar_t* buffer, size_t capacity);

template <size_t N>
std::wstring TextOf(const wchar_t (&buffer)[N]) {
    return TextOf(buffer, N);
}

// `text` with a to z upper-cased and every other character as it is: the comparison that
// file-name rules make, independent of the user's locale.
std::wstring AsciiUpperCase(std::wstring text);

// Lower-case hexadecimal with at least `digits` digits, as "%04x" and "%08x" print.
std::wstring HexDigits(unsigned long value, int digits);

}  // namespace lmw
