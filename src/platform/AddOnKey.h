// A registry key opened through the add-on module, closed through it again when the
// object goes out of scope.
#pragma once

#include <windows.h>

#include <string>

#include "platform/CPXDMWrapper.h"

namespace lmw {

class AddOnKey {
public:
    explicit AddOnKey(const CPXDMWrapper& module) : module_(module) {}
    ~AddOnKey() { Close(); }
    AddOnKey(const AddOnKey&) = delete;
    AddOnKey& operator=(const AddOnKey&) = delete;

    // Each returns the module's result; the key is held only on success.
    LONG Open(const wchar_t* keyPath, REGSAM access);
    // Opens the subkey `name` of an opened key.
    LONG OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access);
    LONG Create(const wchar_t* keyPath);
    // What the library's writers do: open for writing, and only when that fails create.
    LONG OpenForWriting(const wchar_t* keyPath);

    // Reads a value of at most 4 bytes into `value`, preset to 0; the type is not asked.
    LONG QueryDword(const wchar_t* valueName, DWORD& value) const;
    LONG SetDword(const wchar_t* valueName, DWORD value) const;
    LONG DeleteValue(const wchar_t* valueName) const { return module_.DeleteValue(key_, valueName); }

    // Calls visit(name) for every subkey from index 0 upwards, until the first index that
    // does not enumerate, whatever the reason. The name buffer is cleared and given its
    // full capacity before every call.
    template <typename Visit>
    void ForEachSubKey(Visit&& visit) const {
        constexpr DWORD kNameCapacity = 260;
        for (DWORD index = 0;; ++index) {
            wchar_t name[kNameCapacity] = {};
            DWORD nameSize = kNameCapacity;
            if (module_.EnumKey(key_, index, name, &nameSize, nullptr) != ERROR_SUCCESS) {
                return;
            }
            name[kNameCapacity - 1] = L'\0';
            visit(std::wstring(name));
        }
    }

    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }
    void Close();

private:
    const CPXDMWrapper& module_;
    HKEY key_ = nullptr;
};

}  // namespace lmw
