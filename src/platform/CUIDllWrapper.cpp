#include "platform/CUIDllWrapper.h"

#include <cwchar>

#include "platform/BoundedText.h"

HRESULT CUIDllWrapper::SetIniFilePath(const wchar_t* path) {
    if (path == nullptr) {
        return E_INVALIDARG;
    }
    const size_t length = wcslen(path);
    iniPathRefused_ = length >= kIniPathCapacity;
    if (iniPathRefused_) {
        iniFilePath_[0] = L'\0';
        return E_FAIL;
    }
    lmw::BoundedCopy(iniFilePath_, kIniPathCapacity, path, length);
    return S_OK;
}

HRESULT CUIDllWrapper::Load() {
    if (iniPathRefused_) {
        return E_FAIL;
    }
    lmw::LoadedModule loaded;
    const HRESULT hr = lmw::LoadModuleNamedInIni(iniFilePath_, L"UIModuleI64", loaded);
    if (FAILED(hr)) {
        return hr;
    }
    entry_ = loaded.Resolve<DRVUIExFunc1Entry>(kUIModuleEntryName);
    module_ = std::move(loaded);
    loaded_ = 1;
    return S_OK;
}

int CUIDllWrapper::CallFunction(DWORD command, void* input, void* output) {
    if (loaded_ == 0 && FAILED(Load())) {
        return kUIModuleUnavailable;
    }
    if (entry_ == nullptr) {
        return kUIModuleUnavailable;
    }
    return entry_(command, 0, input, output);
}
