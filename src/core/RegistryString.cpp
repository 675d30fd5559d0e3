#include "core/CLMWrapper.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"

namespace {
// A registry value's data length is kept in 31 bits. The size comes from the add-on module,
// foreign code: a larger one is wrong, and the buffer sized from it would not hold the data.
constexpr DWORD kLargestValueBytes = 0x7FFFFFFF;
}  // namespace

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
            byteCount == 0 || byteCount > kLargestValueBytes) {
            return LMW_E_FAIL;
        }
        // One character more than the data, all zero: the text ends even when the stored
        // data has no terminator, or an odd number of bytes.
        const size_t characters = (static_cast<size_t>(byteCount) + 1) / 2 + 1;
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
