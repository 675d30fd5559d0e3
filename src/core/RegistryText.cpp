#include "core/RegistryText.h"

#include <vector>

#include "lmw.h"
#include "platform/AddOnKey.h"
#include "platform/SystemKey.h"

namespace lmw {

std::wstring TextOfRegistryData(const BYTE* data, DWORD byteCount) {
    std::wstring text;
    const DWORD characters = byteCount / 2;
    for (DWORD i = 0; i < characters; ++i) {
        // Assembled byte by byte: the data need not be aligned for wchar_t.
        const wchar_t c = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
        if (c == L'\0') {
            break;
        }
        text.push_back(c);
    }
    return text;
}

namespace {

// Asks for the size, then reads that many bytes; a value that grew in between fails.
template <typename Query>
int ReadText(Query&& query, std::wstring& text) {
    DWORD byteCount = 0;
    if (query(nullptr, &byteCount) != ERROR_SUCCESS || byteCount == 0) {
        return LMW_E_FAIL;
    }
    std::vector<BYTE> data(byteCount);
    DWORD read = byteCount;
    if (query(data.data(), &read) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    text = TextOfRegistryData(data.data(), read < byteCount ? read : byteCount);
    return LMW_OK;
}

}  // namespace

int ReadAddOnText(const CPXDMWrapper& addOn, const std::wstring& keyPath, const wchar_t* valueName,
                  std::wstring& text) {
    AddOnKey key(addOn);
    if (key.Open(keyPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    return ReadText([&](BYTE* data, DWORD* size) {
        return addOn.QueryValue(key.get(), valueName, data, size);
    }, text);
}

int ReadSystemText(const wchar_t* keyPath, const wchar_t* valueName, std::wstring& text) {
    SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, keyPath, KEY_READ) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    return ReadText([&](BYTE* data, DWORD* size) {
        return RegQueryValueExW(key.get(), valueName, nullptr, nullptr, data, size);
    }, text);
}

}  // namespace lmw
