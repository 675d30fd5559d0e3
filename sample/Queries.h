// The sample driver's information stage: it records its region and tells, for one
// language, what LMWGetInformation answers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lmw.h"

namespace sample {

struct InformationExports {
    PFN_LMWGetInformation getInformation;
    PFN_LMWCreateRegionInformation createRegionInformation;
};

// The vendor's own support site, where a web-address query ends when the language has
// none: a key that the driver keeps itself, outside the library's.
void RecordVendorSupportSite();
void RemoveVendorSupportSite();

// Records the region decided for the console user; a line telling what was stored.
std::wstring RecordRegion(const InformationExports& lmw, LMWHANDLE handle);

// Lines with the ink, web-address and string information and the WAT file of the
// instance's language.
std::vector<std::wstring> Information(const InformationExports& lmw, LMWHANDLE handle,
                                      const std::wstring& folder);

}  // namespace sample
