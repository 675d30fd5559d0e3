#include "platform/ValueText.h"

#include <vector>

namespace lmw {

LONG ReadValueText(HKEY key, const wchar_t* valueName, DWORD maxBytes, std::wstring& text,
                   DWORD& byteCount) {
    DWORD size = 0;
    LONG result = RegQueryValueExW(key, valueName, nullptr, nullptr, nullptr, &size);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    if (size > maxBytes) {
        return ERROR_MORE_DATA;
    }
    std::vector<wchar_t> data(size / 2 + 2, L'\0');
    result = RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                              &size);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    text.assign(data.data());
    byteCount = size;
    return ERROR_SUCCESS;
}

}  // namespace lmw
