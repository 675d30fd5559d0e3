#include "core/CLMWrapper.h"
#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "platform/ConsoleUserImpersonation.h"
#include "platform/WindowsVersion.h"
#include "platform/WinlogonUser.h"

namespace {
constexpr DWORD kUserNameCapacity = 257;
}  // namespace

int CLMWrapper::GetConsoleUserName(wchar_t* buffer) {
    if (!TSAPI) {
        return LMW_E_FAIL;
    }
    lmw::ConsoleUserImpersonation asConsoleUser(*TSAPI);
    DWORD capacity = kUserNameCapacity;
    return GetUserNameW(buffer, &capacity) ? LMW_OK : LMW_E_FAIL;
}

int CLMWrapper::GetConsoleUserLangID(WORD* langID) {
    if (!TSAPI) {
        return LMW_E_FAIL;
    }
    lmw::ConsoleUserImpersonation asConsoleUser(*TSAPI);
    *langID = ::GetUserDefaultLangID();
    return LMW_OK;
}

int CLMWrapper::GetUserProfileKeyPath(std::wstring& path) {
    wchar_t name[kUserNameCapacity] = {};
    const int obtained = lmw::IsWindowsXPOrGreater() ? GetConsoleUserName(name)
                                                     : lmw::GetWinlogonUserName(name, kUserNameCapacity);
    if (obtained != LMW_OK) {
        return obtained;
    }
    // An empty name would make the path name the user-profile key itself.
    if (name[0] == L'\0') {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        const int root = GetUserProfileRootPath(path);
        if (root != LMW_OK) {
            return root;
        }
        path += L'\\';
        path += lmw::TextOf(name);
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetUserDefaultLangID(WORD* langID) {
    return lmw::IsWindowsXPOrGreater() ? GetConsoleUserLangID(langID)
                                       : lmw::GetWinlogonUserLangID(langID);
}
