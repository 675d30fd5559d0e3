// The names clean-up acts on inside the language folder.
#pragma once

#include <string>

namespace lmw {

// 1 for "0" to "9", "A" to "F" and "a" to "f", else 0.
int IsHexDigit(wchar_t c);

// A name that stays inside the folder it is appended to: no \, / or :, not dots only.
bool IsPlainFileName(const std::wstring& name);

// The entry of `folder` that `name` (a plain file name) leads to once the system has made
// a full path of the two: trailing dots and blanks dropped ("foo." leads to "foo"), device
// names ("NUL", "CON") leading out of the folder. Empty unless that path is an entry
// directly inside the folder, with a last element of its own.
std::wstring EntryNameIn(const std::wstring& folder, const std::wstring& name);

// What the sweep deletes: a ".LMC" extension in any case, or four hexadecimal digits and
// a dot at the start ("0411.Res.dll").
bool IsLanguageFileName(const std::wstring& name);

}  // namespace lmw
