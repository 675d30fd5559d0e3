#include "platform/AddOnKey.h"

#include "platform/CPXDMWrapper.h"

namespace lmw {

LONG AddOnKey::Open(const wchar_t* keyPath, REGSAM access) {
    Close();
    HKEY key = nullptr;
    const LONG result = module_.OpenKey(keyPath, access, &key);
    if (result == ERROR_SUCCESS) {
        key_ = key;
    }
    return result;
}

LONG AddOnKey::OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access) {
    Close();
    HKEY key = nullptr;
    const LONG result = module_.OpenSubKey(parent, name, access, &key);
    if (result == ERROR_SUCCESS) {
        key_ = key;
    }
    return result;
}

LONG AddOnKey::Create(const wchar_t* keyPath) {
    Close();
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG result = module_.CreateKey(keyPath, &key, &disposition);
    if (result == ERROR_SUCCESS) {
        key_ = key;
    }
    return result;
}

LONG AddOnKey::OpenForWriting(const wchar_t* keyPath) {
    const LONG opened = Open(keyPath, KEY_WRITE);
    return opened == ERROR_SUCCESS ? opened : Create(keyPath);
}

LONG AddOnKey::QueryDword(const wchar_t* valueName, DWORD& value) const {
    value = 0;
    DWORD size = sizeof(value);
    return module_.QueryValue(key_, valueName, reinterpret_cast<BYTE*>(&value), &size);
}

LONG AddOnKey::SetDword(const wchar_t* valueName, DWORD value) const {
    return module_.SetValue(key_, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value));
}

void AddOnKey::Close() {
    if (key_ != nullptr) {
        module_.CloseKey(key_);
        key_ = nullptr;
    }
}

}  // namespace lmw
