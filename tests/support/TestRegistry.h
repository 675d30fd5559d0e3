// Direct reads and writes of HKEY_LOCAL_MACHINE, independent of any add-on module, so a
// test can prepare and check what the library should see and leave.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lmwtest {

void CreateKey(const std::wstring& path);
void SetValue(const std::wstring& path, const wchar_t* name, DWORD type, const void* data,
              DWORD size);
void SetDword(const std::wstring& path, const wchar_t* name, DWORD value);
void SetString(const std::wstring& path, const wchar_t* name, const std::wstring& text);
void SetLangIds(const std::wstring& path, const wchar_t* name, const std::vector<WORD>& ids);

bool KeyExists(const std::wstring& path);
bool ValueExists(const std::wstring& path, const wchar_t* name);
// A value as the registry holds it: its type and its bytes. False when it cannot be read.
struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
bool ReadValue(const std::wstring& path, const wchar_t* name, StoredValue& value);

// The names of the key's subkeys in enumeration order.
std::vector<std::wstring> SubKeyNames(const std::wstring& path);

void DeleteTree(const std::wstring& path);

// While in scope, everyone is denied `rights` on the existing key, as a key's own security
// may deny them; Wine checks them when the key is opened. Afterwards everyone may do
// everything, so the key can be removed.
class ScopedKeyDenial {
public:
    ScopedKeyDenial(const std::wstring& path, DWORD rights);
    ~ScopedKeyDenial();
    ScopedKeyDenial(const ScopedKeyDenial&) = delete;
    ScopedKeyDenial& operator=(const ScopedKeyDenial&) = delete;

private:
    bool Apply(const std::wstring& sddl) const;

    std::wstring path_;
};

}  // namespace lmwtest
