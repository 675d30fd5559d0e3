// Numbers held as text in INI files, definitions and the registry.
#pragma once

#include <windows.h>

#include <string>

namespace lmw {

// Signed base-16 reading: leading white space and a sign accepted, an optional 0x
// skipped, reading stops at the first other character, text without digits gives 0.
long ParseHexNumber(const std::wstring& text);

// The same reading in base 10, without a prefix.
long ParseDecimalNumber(const std::wstring& text);

// A language identifier read as a number: its low 16 bits.
inline WORD LowWordOf(long number) {
    return static_cast<WORD>(static_cast<unsigned long>(number) & 0xFFFF);
}

}  // namespace lmw
