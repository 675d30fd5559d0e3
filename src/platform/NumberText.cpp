#include "platform/NumberText.h"

#include <cwchar>

namespace lmw {

long ParseHexNumber(const std::wstring& text) {
    return std::wcstol(text.c_str(), nullptr, 16);
}

long ParseDecimalNumber(const std::wstring& text) {
    return std::wcstol(text.c_str(), nullptr, 10);
}

}  // namespace lmw
