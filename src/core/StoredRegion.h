// Reads of a recorded region: the printer's data and the driver key's value. Both hold a
// 16-character buffer; a text without terminator is cut to the 15 characters a region
// code may have.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/CPXDMWrapper.h"

namespace lmw {

// One read of a recorded region, as the region decision makes it and as the recording
// compares against it.
struct StoredRegionRead {
    bool readable = false;  // false also for a value larger than 32 bytes
    std::wstring text;      // up to the first terminator within the 16 characters

    // The region the decision takes from it.
    std::wstring Code() const;
    // A text of 16 characters is no fitted region, so it never holds one.
    bool Holds(const wchar_t* region) const;
};

StoredRegionRead ReadPrinterRegion(HANDLE printer);
// The value InstalledRegion of the driver key, through the add-on module: the key opened
// for reading, or one the caller holds open.
StoredRegionRead ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath);
StoredRegionRead ReadInstalledRegion(const CPXDMWrapper& addOn, HKEY driverKey);

// The region as the decision takes it; false, leaving `region`, when the value cannot be read.
bool ReadPrinterRegion(HANDLE printer, std::wstring& region);
bool ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath,
                         std::wstring& region);

// What one region decision read of the two records; a place it did not reach stays empty.
struct StoredRegionReads {
    std::optional<StoredRegionRead> printer;
    std::optional<StoredRegionRead> installed;
};

}  // namespace lmw
