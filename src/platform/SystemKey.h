// A key of the system's own registry (time zones, Winlogon, a user's hive), opened with
// the system's registry functions rather than the add-on module, closed on scope exit.
#pragma once

#include <windows.h>

namespace lmw {

class SystemKey {
public:
    SystemKey() = default;
    ~SystemKey() { Close(); }
    SystemKey(const SystemKey&) = delete;
    SystemKey& operator=(const SystemKey&) = delete;

    LONG Open(HKEY root, const wchar_t* keyPath, REGSAM access = KEY_READ) {
        Close();
        return RegOpenKeyExW(root, keyPath, 0, access, &key_);
    }
    void Close() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
    }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

}  // namespace lmw
