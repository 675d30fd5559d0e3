#include "core/OutputBuffer.h"

#include <cstring>

#include "platform/BoundedText.h"

namespace lmw {

int WriteStringOut(const std::wstring& value, wchar_t* buffer, DWORD* size, int failedCopyResult) {
    const DWORD needed = static_cast<DWORD>(value.size() + 1);
    if (buffer == nullptr) {
        *size = needed;
        return LMW_E_MOREDATA;
    }
    const HRESULT copied = BoundedCopy(buffer, *size, value);
    *size = needed;
    return SUCCEEDED(copied) ? LMW_OK : failedCopyResult;
}

int WriteBytesOut(const void* data, DWORD byteCount, void* buffer, DWORD* size) {
    if (buffer == nullptr || *size < byteCount) {
        *size = byteCount;
        return LMW_E_MOREDATA;
    }
    if (byteCount != 0) {
        std::memcpy(buffer, data, byteCount);
    }
    *size = byteCount;
    return LMW_OK;
}

}  // namespace lmw
