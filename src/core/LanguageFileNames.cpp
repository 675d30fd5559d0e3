#include "core/LanguageFileNames.h"

#include "platform/BoundedText.h"

namespace lmw {

namespace {
constexpr size_t kLongestExtension = 255;
}

int IsHexDigit(wchar_t c) {
    return ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f')) ? 1 : 0;
}

bool IsPlainFileName(const std::wstring& name) {
    return name.find_first_not_of(L'.') != std::wstring::npos &&
           name.find_first_of(L"\\/:") == std::wstring::npos;
}

bool IsLanguageFileName(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && name.size() - dot <= kLongestExtension) {
        if (AsciiUpperCase(name.substr(dot)) == L".LMC") {
            return true;
        }
    }
    return name.size() >= 5 && IsHexDigit(name[0]) && IsHexDigit(name[1]) && IsHexDigit(name[2]) &&
           IsHexDigit(name[3]) && name[4] == L'.';
}

}  // namespace lmw
