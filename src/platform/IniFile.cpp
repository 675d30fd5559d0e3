#include "platform/IniFile.h"

#include <windows.h>

#include "platform/BoundedText.h"

namespace lmw {

namespace {
constexpr const wchar_t kMissing[] = L"Error";
}

bool ReadIniValue(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key,
                  std::wstring& value) {
    wchar_t buffer[kIniValueCapacity] = {};
    BoundedCopy(buffer, std::wstring(kMissing));
    GetPrivateProfileStringW(section, key, kMissing, buffer, kIniValueCapacity, iniPath);
    std::wstring text = TextOf(buffer);
    // Compared by code units: the linguistic comparison would also match look-alikes.
    if (text == kMissing) {
        return false;
    }
    value = std::move(text);
    return true;
}

}  // namespace lmw
