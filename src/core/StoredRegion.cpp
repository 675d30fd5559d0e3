#include "core/StoredRegion.h"

#include <winspool.h>

#include "core/CLMWrapper.h"
#include "platform/AddOnKey.h"
#include "platform/BoundedText.h"

namespace lmw {

namespace {

constexpr const wchar_t kInstalledRegion[] = L"InstalledRegion";

// The buffer starts cleared: a shorter value, or a read that reports success without
// filling it, leaves zeros rather than stack contents.
struct RegionData {
    wchar_t text[kRegionCapacity] = {};
    DWORD bytes = sizeof(text);
    BYTE* data() { return reinterpret_cast<BYTE*>(text); }
    std::wstring Code() const { return TextOf(text, kRegionCapacity - 1); }
};

}  // namespace

bool ReadPrinterRegion(HANDLE printer, std::wstring& region) {
    RegionData stored;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, const_cast<wchar_t*>(kInstalledRegion), nullptr, stored.data(),
                        stored.bytes, &needed) != ERROR_SUCCESS) {
        return false;
    }
    region = stored.Code();
    return true;
}

bool ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath,
                         std::wstring& region) {
    AddOnKey key(addOn);
    if (key.Open(driverKeyPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
        return false;
    }
    RegionData stored;
    if (addOn.QueryValue(key.get(), kInstalledRegion, stored.data(), &stored.bytes) !=
        ERROR_SUCCESS) {
        return false;
    }
    region = stored.Code();
    return true;
}

}  // namespace lmw
