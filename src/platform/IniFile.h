// Reads of the driver's INI file.
#pragma once

#include <string>

namespace lmw {

// The driver's own section of its INI file.
constexpr const wchar_t* kDriverSection = L"User Mode Printer Driver Information";

// Characters of every INI read, terminator included; longer values arrive cut.
constexpr unsigned kIniValueCapacity = 260;

// Reads [section] key of the INI file at iniPath. False when the key is missing or the
// file unreadable, which the system reports by handing back the default text "Error";
// a value that is literally "Error" therefore counts as missing too.
bool ReadIniValue(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key,
                  std::wstring& value);

// The same read into `capacity` characters (at most 260), terminator included.
bool ReadIniValue(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key,
                  unsigned capacity, std::wstring& value);

// Calls visit(piece) for every piece of a comma-separated INI list, in order. Nothing is
// trimmed and empty pieces count: a trailing comma ends in an empty piece, an empty text
// is one empty piece.
template <typename Visit>
void ForEachListPiece(const std::wstring& list, Visit&& visit) {
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(L',', start);
        if (comma == std::wstring::npos) {
            visit(list.substr(start));
            return;
        }
        visit(list.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace lmw
