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
    StoredRegionRead Read() const { return StoredRegionRead{true, TextOf(text, kRegionCapacity)}; }
};

bool Answer(const StoredRegionRead& read, std::wstring& region) {
    if (read.readable) {
        region = read.Code();
    }
    return read.readable;
}

}  // namespace

std::wstring StoredRegionRead::Code() const {
    return text.substr(0, kRegionCapacity - 1);
}

// Code units compared exactly: the linguistic comparison takes look-alike texts for equal
// and would leave a different stored region in place.
bool StoredRegionRead::Holds(const wchar_t* region) const {
    return readable && text == TextOf(region, kRegionCapacity);
}

StoredRegionRead ReadPrinterRegion(HANDLE printer) {
    RegionData stored;
    DWORD needed = 0;
    if (GetPrinterDataW(printer, const_cast<wchar_t*>(kInstalledRegion), nullptr, stored.data(),
                        stored.bytes, &needed) != ERROR_SUCCESS) {
        return {};
    }
    return stored.Read();
}

StoredRegionRead ReadInstalledRegion(const CPXDMWrapper& addOn, HKEY driverKey) {
    RegionData stored;
    if (addOn.QueryValue(driverKey, kInstalledRegion, stored.data(), &stored.bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    return stored.Read();
}

StoredRegionRead ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath) {
    AddOnKey key(addOn);
    if (key.Open(driverKeyPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
        return {};
    }
    return ReadInstalledRegion(addOn, key.get());
}

bool ReadPrinterRegion(HANDLE printer, std::wstring& region) {
    return Answer(ReadPrinterRegion(printer), region);
}

bool ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath,
                         std::wstring& region) {
    return Answer(ReadInstalledRegion(addOn, driverKeyPath), region);
}

}  // namespace lmw
