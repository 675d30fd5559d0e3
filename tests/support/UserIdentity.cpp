/*
 * Changes who the running code appears to be and undoes it when the scope ends. The user name is
 * an environment variable and so holds for the whole process, while impersonation holds for the
 * calling thread only. The identifier functions let a test compare tokens through different
 * handles.
 */
#include "support/UserIdentity.h"

#include <stdexcept>
#include <vector>

namespace lmwtest {

namespace {
constexpr wchar_t kWineUserName[] = L"WINEUSERNAME";
}  // namespace

ScopedUserName::ScopedUserName(const wchar_t* name) {
    // The size includes the terminator, so an empty variable gives 1 and 0 means there is none.
    const DWORD size = GetEnvironmentVariableW(kWineUserName, nullptr, 0);
    if (size != 0) {
        std::vector<wchar_t> former(size);
        GetEnvironmentVariableW(kWineUserName, former.data(), size);
        formerName_ = former.data();
        hadName_ = true;
    }
    SetEnvironmentVariableW(kWineUserName, name);
}

ScopedUserName::~ScopedUserName() {
    // Null removes the variable, which keeps an absent name apart from an empty one.
    SetEnvironmentVariableW(kWineUserName, hadName_ ? formerName_.c_str() : nullptr);
}

ScopedCallerImpersonation::ScopedCallerImpersonation() {
    lmw::UniqueHandle process;
    HANDLE duplicate = nullptr;
    // A process token is a primary token, and a thread accepts only an impersonation token, hence
    // the duplicate.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, process.receive()) ||
        !DuplicateToken(process.get(), SecurityImpersonation, &duplicate)) {
        throw std::runtime_error("cannot make an impersonation token");
    }
    token_.reset(duplicate);
    if (!SetThreadToken(nullptr, token_.get())) {
        throw std::runtime_error("cannot impersonate");
    }
}

ScopedCallerImpersonation::~ScopedCallerImpersonation() {
    RevertToSelf();
}

ULONGLONG ScopedCallerImpersonation::TokenId() const {
    return lmwtest::TokenId(token_.get());
}

ULONGLONG TokenId(HANDLE token) {
    TOKEN_STATISTICS statistics = {};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenStatistics, &statistics, sizeof(statistics), &size)) {
        return 0;
    }
    // HighPart is signed; the cast to DWORD keeps a negative one from spreading ones. Parts 1 and
    // 2 give 0x100000002.
    return (static_cast<ULONGLONG>(static_cast<DWORD>(statistics.TokenId.HighPart)) << 32) |
           statistics.TokenId.LowPart;
}

ULONGLONG ThreadTokenId() {
    lmw::UniqueHandle token;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.receive())) {
        return 0;
    }
    return TokenId(token.get());
}

bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return handle != nullptr && GetHandleInformation(handle, &flags) != FALSE;
}

}  // namespace lmwtest
