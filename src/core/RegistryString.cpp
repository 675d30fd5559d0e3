#include "core/CLMWrapper.h"
#include "core/Results.h"
#include "platform/AddOnKey.h"

int CLMWrapper::ReadRegistryString(const wchar_t* keyPath, const wchar_t* valueName,
                                   std::unique_ptr<wchar_t[]>* out) const {
    if (keyPath == nullptr || valueName == nullptr || out == nullptr || *out) {
        return LMW_E_INVALIDARG;
    }
    const int result = lmw::GuardedResult([&] {
        if (!AddOnModule) {
            return LMW_E_FAIL;
        }
        lmw::AddOnKey key(*AddOnModule);
        if (key.Open(keyPath, KEY_READ) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        DWORD byteCount = 0;
        if (AddOnModule->QueryValue(key.get(), valueName, nullptr, &byteCount) != ERROR_SUCCESS ||
            byteCount == 0) {
            return LMW_E_FAIL;
        }
        // One character more than the data, all zero: the text ends even when the stored
        // data has no terminator, or an odd number of bytes.
        const size_t characters = (byteCount + 1) / 2 + 1;
        out->reset(new wchar_t[characters]());
        DWORD size = byteCount;
        if (AddOnModule->QueryValue(key.get(), valueName, reinterpret_cast<BYTE*>(out->get()),
                                    &size) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        return LMW_OK;
    });
    if (result != LMW_OK) {
        out->reset();
    }
    return result;
}
