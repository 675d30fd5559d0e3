// The walk over the subkeys of the driver's Language key that the language look-ups share.
#pragma once

#include <windows.h>

#include <string>

#include "platform/AddOnKey.h"

namespace lmw {

// A definition may create this subkey of the Language key; it is never a language.
constexpr wchar_t kNotALanguageSubKey[] = L"VIFInfo";

// Calls visit(subKeyPath, langID) for every subkey of the open Language key but
// kNotALanguageSubKey, in enumeration order; langID points at the subkey's LangID, or is
// null when the subkey does not open or has no readable LangID.
template <typename Visit>
void ForEachLanguageSubKey(const CPXDMWrapper& addOn, const AddOnKey& languageKey,
                           const std::wstring& languageKeyPath, Visit&& visit) {
    languageKey.ForEachSubKey([&](const std::wstring& name) {
        if (name == kNotALanguageSubKey) {
            return;
        }
        const std::wstring subKeyPath = languageKeyPath + L"\\" + name;
        AddOnKey subKey(addOn);
        DWORD langID = 0;
        const bool readable = subKey.Open(subKeyPath.c_str(), KEY_READ) == ERROR_SUCCESS &&
                              subKey.QueryDword(L"LangID", langID) == ERROR_SUCCESS;
        visit(subKeyPath, readable ? &langID : nullptr);
    });
}

}  // namespace lmw
