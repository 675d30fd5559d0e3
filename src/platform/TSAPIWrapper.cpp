#include "platform/TSAPIWrapper.h"

TSAPIWrapper::~TSAPIWrapper() {
    kernel32_.reset();
    wtsapi32_.reset();
}

HRESULT TSAPIWrapper::Load() {
    kernel32_ = lmw::LoadSystemModule(L"kernel32.dll");
    if (!kernel32_) {
        return E_FAIL;
    }
    session_ = kernel32_.Resolve<SessionEntry>("WTSGetActiveConsoleSessionId");
    if (session_ == nullptr) {
        return E_FAIL;
    }
    wtsapi32_ = lmw::LoadSystemModule(L"wtsapi32.dll");
    if (!wtsapi32_) {
        return E_FAIL;
    }
    token_ = wtsapi32_.Resolve<TokenEntry>("WTSQueryUserToken");
    return token_ != nullptr ? S_OK : E_FAIL;
}

DWORD TSAPIWrapper::GetActiveConsoleSessionId() const {
    return session_ != nullptr ? session_() : kNoConsoleSession;
}

BOOL TSAPIWrapper::QueryUserToken(DWORD session, HANDLE* token) const {
    return token_ != nullptr ? token_(session, token) : FALSE;
}
