// The driver's add-on module: every access to the library's own registry keys goes
// through its entries, resolved by ordinal, always under HKEY_LOCAL_MACHINE.
#pragma once

#include <windows.h>

#include "platform/LoadedModule.h"

// Result of an operation whose entry the module does not export.
constexpr LONG kMissingEntry = ERROR_INVALID_DATA;

class CPXDMWrapper {
public:
    CPXDMWrapper() = default;
    virtual ~CPXDMWrapper() = default;
    CPXDMWrapper(const CPXDMWrapper&) = delete;
    CPXDMWrapper& operator=(const CPXDMWrapper&) = delete;

    // Loads the module named by the INI key "QUPXDM0519" from the INI file's folder.
    // Missing entries are not a failure; their operations answer kMissingEntry.
    HRESULT Load(const wchar_t* iniFilePath);

    LONG CreateKey(const wchar_t* keyPath, HKEY* key, DWORD* disposition) const;
    LONG OpenKey(const wchar_t* keyPath, REGSAM access, HKEY* key) const;
    LONG DeleteKey(const wchar_t* keyPath) const;
    // The same entries with an opened key in place of the root and a subkey's name.
    LONG OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access, HKEY* key) const;
    LONG DeleteSubKey(HKEY parent, const wchar_t* name) const;
    LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, FILETIME* lastWrite) const;
    LONG QueryValue(HKEY key, const wchar_t* valueName, BYTE* data, DWORD* dataSize) const;
    LONG DeleteValue(HKEY key, const wchar_t* valueName) const;
    LONG SetValue(HKEY key, const wchar_t* valueName, DWORD type, const BYTE* data, DWORD dataSize) const;
    LONG EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize) const;
    LONG QueryInfoKey(HKEY key, DWORD* subKeyCount, DWORD* longestSubKeyName) const;
    LONG CloseKey(HKEY key) const;
    // Offered for the driver's own use; nothing in the library calls it. 0 when missing.
    LONG CallEntry20(DWORD value, void* first, void* second) const;

    // Deletes the key and everything below it, deepest and highest index first. The
    // result is that of deleting the key itself.
    LONG DeleteKeyTree(const wchar_t* keyPath) const;

    // Removes the value "SelectLang" from every direct subkey of the key; the subkeys stay.
    // 0 when no subkey keeps one; otherwise the failure that kept the first one in place,
    // or that of opening the key itself.
    LONG RemoveSelectLangValues(const wchar_t* keyPath) const;

private:
    // Empties an opened key: each subkey is opened and deleted by its name relative to the
    // key, so no depth or name length of the tree makes a path too long to reach.
    void DeleteSubKeys(HKEY key) const;

    using CreateKeyEntry = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM,
                                         LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD);
    using OpenKeyEntry = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
    using DeleteKeyEntry = LONG(WINAPI*)(HKEY, LPCWSTR);
    using EnumKeyEntry = LONG(WINAPI*)(HKEY, DWORD, LPWSTR, LPDWORD, LPDWORD, LPWSTR, LPDWORD,
                                       PFILETIME);
    using QueryValueEntry = LONG(WINAPI*)(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
    using DeleteValueEntry = LONG(WINAPI*)(HKEY, LPCWSTR);
    using SetValueEntry = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);
    using EnumValueEntry = LONG(WINAPI*)(HKEY, DWORD, LPWSTR, LPDWORD, LPDWORD, LPDWORD, LPBYTE,
                                         LPDWORD);
    using QueryInfoKeyEntry = LONG(WINAPI*)(HKEY, LPWSTR, LPDWORD, LPDWORD, LPDWORD, LPDWORD,
                                            LPDWORD, LPDWORD, LPDWORD, LPDWORD, LPDWORD, PFILETIME);
    using CloseKeyEntry = LONG(WINAPI*)(HKEY);
    using Entry20 = LONG(WINAPI*)(DWORD, void*, void*);

    lmw::LoadedModule module_;
    CreateKeyEntry createKey_ = nullptr;        // ordinal 2
    OpenKeyEntry openKey_ = nullptr;            // ordinal 4
    DeleteKeyEntry deleteKey_ = nullptr;        // ordinal 6
    EnumKeyEntry enumKey_ = nullptr;            // ordinal 9
    QueryValueEntry queryValue_ = nullptr;      // ordinal 11
    DeleteValueEntry deleteValue_ = nullptr;    // ordinal 13
    SetValueEntry setValue_ = nullptr;          // ordinal 15
    EnumValueEntry enumValue_ = nullptr;        // ordinal 17
    QueryInfoKeyEntry queryInfoKey_ = nullptr;  // ordinal 19
    CloseKeyEntry closeKey_ = nullptr;          // ordinal 7
    Entry20 entry20_ = nullptr;                 // ordinal 20
};
