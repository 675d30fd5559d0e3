// Reads of a recorded region: the printer's data and the driver key's value. Both hold a
// 16-character buffer; a text without terminator is cut to the 15 characters a region
// code may have.
#pragma once

#include <windows.h>

#include <string>

#include "platform/CPXDMWrapper.h"

namespace lmw {

// False when the value cannot be read, also when it is larger than 32 bytes.
bool ReadPrinterRegion(HANDLE printer, std::wstring& region);

// The value InstalledRegion of the driver key, through the add-on module.
bool ReadInstalledRegion(const CPXDMWrapper& addOn, const std::wstring& driverKeyPath,
                         std::wstring& region);

}  // namespace lmw
