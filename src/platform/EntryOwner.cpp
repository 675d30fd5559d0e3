#include "platform/EntryOwner.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

#include "platform/LocalMemory.h"
#include "platform/UniqueHandle.h"

namespace lmw {

namespace {

constexpr const wchar_t* kLocalSystem = L"S-1-5-18";
constexpr const wchar_t* kAdministrators = L"S-1-5-32-544";
constexpr const wchar_t* kTrustedInstaller =
    L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

std::wstring SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (sid == nullptr || !IsValidSid(sid) || !ConvertSidToStringSidW(sid, &text)) {
        return std::wstring();
    }
    const LocalMemory<wchar_t> owned(text);
    return std::wstring(text);
}

}  // namespace

std::wstring OwnerSidOf(HANDLE entry) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
        return std::wstring();
    }
    const LocalMemory<void> owned(descriptor);
    return SidText(owner);
}

std::wstring ProcessUserSid() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.receive())) {
        return std::wstring();
    }
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size < sizeof(TOKEN_USER)) {
        return std::wstring();
    }
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) {
        return std::wstring();
    }
    return SidText(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
}

bool IsTrustedOwner(const std::wstring& ownerSid) {
    if (ownerSid.empty()) {
        return false;
    }
    if (ownerSid == kLocalSystem || ownerSid == kAdministrators || ownerSid == kTrustedInstaller) {
        return true;
    }
    return ownerSid == ProcessUserSid();
}

}  // namespace lmw
