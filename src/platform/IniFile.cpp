#include "platform/IniFile.h"

#include <windows.h>

#include "platform/BoundedText.h"

namespace lmw {

namespace {
constexpr const wchar_t kMissing[] = L"Error";
}

bool ReadIniValue(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key,
                  std::wstring& value) {
    return ReadIniValue(iniPath, section, key, kIniValueCapacity, value);
}

bool ReadIniValue(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key,
                  unsigned capacity, std::wstring& value) {
    wchar_t buffer[kIniValueCapacity] = {};
    if (capacity == 0 || capacity > kIniValueCapacity) {
        capacity = kIniValueCapacity;
    }
    BoundedCopy(buffer, capacity, std::wstring(kMissing));
    GetPrivateProfileStringW(section, key, kMissing, buffer, capacity, iniPath);
    std::wstring text = TextOf(buffer, capacity);
    // Compared by code units: the linguistic comparison would also match look-alikes.
    if (text == kMissing) {
        return false;
    }
    value = std::move(text);
    return true;
}

}  // namespace lmw
