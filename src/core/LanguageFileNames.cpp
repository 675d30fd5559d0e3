#include "core/LanguageFileNames.h"

#include <windows.h>

#include <vector>

#include "platform/BoundedText.h"
#include "platform/PinnedFolders.h"

namespace lmw {

namespace {

constexpr size_t kLongestExtension = 255;

std::wstring FullPathOf(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return std::wstring();
    }
    std::vector<wchar_t> buffer(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) {
        return std::wstring();
    }
    return std::wstring(buffer.data(), length);
}

}  // namespace

int IsHexDigit(wchar_t c) {
    return ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f')) ? 1 : 0;
}

bool IsPlainFileName(const std::wstring& name) {
    return name.find_first_not_of(L'.') != std::wstring::npos &&
           name.find_first_of(L"\\/:") == std::wstring::npos;
}

std::wstring EntryNameIn(const std::wstring& folder, const std::wstring& name) {
    const std::wstring base = FullPathOf(folder);
    const std::wstring full = FullPathOf(folder + L"\\" + name);
    if (base.empty() || full.size() <= base.size() + 1 || full[base.size()] != L'\\' ||
        !SamePath(full.substr(0, base.size()), base)) {
        return std::wstring();
    }
    std::wstring entry = full.substr(base.size() + 1);
    return entry.find(L'\\') == std::wstring::npos ? entry : std::wstring();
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
