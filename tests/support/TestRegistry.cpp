/*
 * Prepares and inspects registry keys by path, holding no key open between calls. Writers go
 * through CreatedKey and throw when the registry refuses, while readers open with SystemKey and
 * answer false or an empty list. The typed setters all end in SetValue. ScopedKeyDenial replaces a
 * key's access list through Apply, once to deny and once to lift the denial.
 */
#include "support/TestRegistry.h"

#include <sddl.h>

#include <cwchar>
#include <stdexcept>

#include "platform/LocalMemory.h"
#include "platform/SystemKey.h"

namespace lmwtest {

namespace {

class CreatedKey {
public:
    explicit CreatedKey(const std::wstring& path) {
        // An existing key is opened as it is, and missing parent keys are created along the way.
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot create a test key");
        }
    }
    ~CreatedKey() { RegCloseKey(key_); }
    CreatedKey(const CreatedKey&) = delete;
    CreatedKey& operator=(const CreatedKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

void CreateKey(const std::wstring& path) {
    CreatedKey key(path);
}

void SetValue(const std::wstring& path, const wchar_t* name, DWORD type, const void* data,
              DWORD size) {
    // The key closes on both ways out, also when the throw below leaves the function.
    CreatedKey key(path);
    if (RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS) {
        throw std::runtime_error("cannot set a test value");
    }
}

void SetDword(const std::wstring& path, const wchar_t* name, DWORD value) {
    SetValue(path, name, REG_DWORD, &value, sizeof(value));
}

void SetString(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
    // The size counts the terminator: "ab" is stored as 6 bytes.
    SetValue(path, name, REG_SZ, text.c_str(),
             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SetLangIds(const std::wstring& path, const wchar_t* name, const std::vector<WORD>& ids) {
    // The identifiers lie back to back with no count or terminator, so two of them take 4 bytes.
    SetValue(path, name, REG_BINARY, ids.data(), static_cast<DWORD>(ids.size() * sizeof(WORD)));
}

bool KeyExists(const std::wstring& path) {
    lmw::SystemKey key;
    return key.Open(HKEY_LOCAL_MACHINE, path.c_str()) == ERROR_SUCCESS;
}

bool ValueExists(const std::wstring& path, const wchar_t* name) {
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path.c_str()) != ERROR_SUCCESS) {
        return false;
    }
    return RegQueryValueExW(key.get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool ReadValue(const std::wstring& path, const wchar_t* name, StoredValue& value) {
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path.c_str()) != ERROR_SUCCESS) {
        return false;
    }
    DWORD size = 0;
    // The first query fetches only type and size; the second fills a buffer of that size. An empty
    // value passes a null buffer and still succeeds.
    if (RegQueryValueExW(key.get(), name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    value.data.assign(size, 0);
    return RegQueryValueExW(key.get(), name, nullptr, &value.type,
                            value.data.empty() ? nullptr : value.data.data(), &size) == ERROR_SUCCESS;
}

std::vector<std::wstring> SubKeyNames(const std::wstring& path) {
    std::vector<std::wstring> names;
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, path.c_str()) != ERROR_SUCCESS) {
        return names;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[260] = {};
        // The call overwrites size with the length of the name, so it is set again for each
        // subkey. A key name has at most 255 characters, so 260 leaves room for the terminator.
        DWORD size = 260;
        if (RegEnumKeyExW(key.get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            return names;
        }
        names.emplace_back(name);
    }
}

void DeleteTree(const std::wstring& path) {
    // Both results are ignored, so a missing key is no error. The second call removes the key
    // itself should it still be there.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
}

ScopedKeyDenial::ScopedKeyDenial(const std::wstring& path, DWORD rights) : path_(path) {
    wchar_t denied[16] = {};
    swprintf(denied, 16, L"0x%lX", rights);
    // The denial stands before the grant because the first matching entry decides. Rights of 0x2
    // give "D:(D;;0x2;;;WD)(A;;KA;;;WD)": everyone loses that right and keeps the others.
    if (!Apply(std::wstring(L"D:(D;;") + denied + L";;;WD)(A;;KA;;;WD)")) {
        throw std::runtime_error("cannot deny rights on a test key");
    }
}

ScopedKeyDenial::~ScopedKeyDenial() {
    Apply(L"D:(A;;KA;;;WD)");
}

bool ScopedKeyDenial::Apply(const std::wstring& sddl) const {
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &made,
                                                              nullptr)) {
        return false;
    }
    // The conversion allocates the descriptor with LocalAlloc; the owner frees it on every return
    // below.
    const lmw::LocalMemory<void> descriptor(made);
    lmw::SystemKey key;
    // Asking for WRITE_DAC alone lets the key open for the lifting call although other rights are
    // denied.
    return key.Open(HKEY_LOCAL_MACHINE, path_.c_str(), WRITE_DAC) == ERROR_SUCCESS &&
           RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor.get()) == ERROR_SUCCESS;
}

}  // namespace lmwtest
