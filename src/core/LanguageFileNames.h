// The names clean-up acts on inside the language folder.
#pragma once

#include <string>

namespace lmw {

// 1 for "0" to "9", "A" to "F" and "a" to "f", else 0.
int IsHexDigit(wchar_t c);

// A name that stays inside the folder it is appended to: no \, / or :, not dots only.
bool IsPlainFileName(const std::wstring& name);

// What the sweep deletes: a ".LMC" extension in any case, or four hexadecimal digits and
// a dot at the start ("0411.Res.dll").
bool IsLanguageFileName(const std::wstring& name);

}  // namespace lmw
