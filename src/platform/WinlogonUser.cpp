#include "platform/WinlogonUser.h"

#include <sddl.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "platform/NumberText.h"
#include "platform/SystemKey.h"
#include "platform/ValueText.h"

namespace lmw {

namespace {

constexpr wchar_t kWinlogonKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr size_t kNameCapacity = 260;

int ReadWinlogonValue(const wchar_t* valueName, wchar_t* buffer, size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return LMW_E_FAIL;
    }
    return CatchAllResult([&] {
        SystemKey key;
        if (key.Open(HKEY_LOCAL_MACHINE, kWinlogonKey) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        constexpr size_t kMaxBytes = std::numeric_limits<DWORD>::max();
        const DWORD maxBytes = static_cast<DWORD>(capacity < kMaxBytes / 2 ? capacity * 2 : kMaxBytes);
        std::wstring text;
        DWORD byteCount = 0;
        if (ReadValueText(key.get(), valueName, maxBytes, text, byteCount) != ERROR_SUCCESS ||
            text.size() >= capacity) {
            return LMW_E_FAIL;
        }
        BoundedCopy(buffer, capacity, text);
        return LMW_OK;
    }, LMW_E_FAIL);
}

// The string form of a security identifier, freed with LocalFree.
class SidText {
public:
    SidText() = default;
    ~SidText() { LocalFree(text_); }
    SidText(const SidText&) = delete;
    SidText& operator=(const SidText&) = delete;
    wchar_t** receive() { return &text_; }
    const wchar_t* get() const { return text_; }

private:
    wchar_t* text_ = nullptr;
};

int LookUpSidText(const wchar_t* account, SidText& sidText) {
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use = SidTypeUnknown;
    LookupAccountNameW(nullptr, account, nullptr, &sidSize, nullptr, &domainSize, &use);
    if (sidSize == 0 || domainSize == 0) {
        return LMW_E_FAIL;
    }
    std::vector<BYTE> sid(sidSize);
    std::vector<wchar_t> domain(domainSize);
    if (!LookupAccountNameW(nullptr, account, sid.data(), &sidSize, domain.data(), &domainSize,
                            &use) ||
        !ConvertSidToStringSidW(sid.data(), sidText.receive())) {
        return LMW_E_FAIL;
    }
    return LMW_OK;
}

}  // namespace

int GetWinlogonUserName(wchar_t* buffer, size_t capacity) {
    return ReadWinlogonValue(L"AltDefaultUserName", buffer, capacity);
}

int GetWinlogonDomainName(wchar_t* buffer) {
    return ReadWinlogonValue(L"AltDefaultDomainName", buffer, kWinlogonDomainCapacity);
}

int GetWinlogonUserLangID(WORD* langID) {
    wchar_t user[kNameCapacity] = {};
    wchar_t domain[kWinlogonDomainCapacity] = {};
    if (GetWinlogonUserName(user, kNameCapacity) != LMW_OK || GetWinlogonDomainName(domain) != LMW_OK) {
        return LMW_E_FAIL;
    }
    SidText sidText;
    const int found = GuardedResult([&] {
        // Cut to the buffer, as the account name always was; a cut name simply is not found.
        wchar_t account[kNameCapacity] = {};
        BoundedCopy(account, std::wstring(domain) + L"\\" + user);
        return LookUpSidText(account, sidText);
    }, LMW_E_FAIL);
    if (found != LMW_OK) {
        return found;
    }
    return GetUserLocaleFromProfile(sidText.get(), langID);
}

int GetUserLocaleFromProfile(const wchar_t* sid, WORD* langID) {
    if (sid == nullptr) {
        return LMW_E_FAIL;
    }
    return GuardedResult([&] {
        wchar_t keyPath[kNameCapacity] = {};
        BoundedCopy(keyPath, std::wstring(sid) + L"\\Control Panel\\International");
        SystemKey key;
        if (key.Open(HKEY_USERS, keyPath) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        std::wstring text;
        DWORD byteCount = 0;
        if (ReadValueText(key.get(), L"Locale", std::numeric_limits<DWORD>::max(), text, byteCount) !=
                ERROR_SUCCESS ||
            byteCount == 0) {
            return LMW_E_FAIL;
        }
        *langID = LowWordOf(ParseHexNumber(text));
        return LMW_OK;
    }, LMW_E_FAIL);
}

}  // namespace lmw
