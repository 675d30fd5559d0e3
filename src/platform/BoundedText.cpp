#include "platform/BoundedText.h"

#include <cwchar>

namespace lmw {

HRESULT BoundedCopy(wchar_t* dest, size_t capacity, const wchar_t* source, size_t length) {
    if (capacity == 0) {
        return kInvalidCapacity;
    }
    if (capacity > kMaxTextCapacity) {
        dest[0] = L'\0';
        return kInvalidCapacity;
    }
    const bool fits = length < capacity;
    const size_t kept = fits ? length : capacity - 1;
    wmemcpy(dest, source, kept);
    dest[kept] = L'\0';
    return fits ? S_OK : kInsufficientBuffer;
}

std::wstring TextOf(const wchar_t* buffer, size_t capacity) {
    size_t length = 0;
    while (length < capacity && buffer[length] != L'\0') {
        ++length;
    }
    return std::wstring(buffer, length);
}

std::wstring AsciiUpperCase(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
        }
    }
    return text;
}

std::wstring HexDigits(unsigned long value, int digits) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<size_t>(digits) - text.size(), L'0');
    }
    return text;
}

}  // namespace lmw
