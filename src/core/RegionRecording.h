// The region decision and the two writes of a region in the forms that recording uses: the
// decision tells what it read of the records, each write compares against that read
// instead of reading again, and says whether it failed.
#pragma once

#include <string>

#include "core/StoredRegion.h"

class CLMWrapper;

namespace lmw {

// CLMWrapper::GetCurrentRegion, noting in `reads` each record it read.
int DecideRegion(CLMWrapper& instance, std::wstring& region, StoredRegionReads& reads);

// The writes of a region buffer of kRegionCapacity characters to the driver key and to the
// printer's data. `known`: that record as the decision read it, or null to read it here.
// 1 when nothing was to be written, or it was written, or there is no printer to write
// to; -1 when a write that was to be made failed.
int RecordInstalledRegion(CLMWrapper& instance, const wchar_t* region,
                          const StoredRegionRead* known);
int RecordPrinterRegion(CLMWrapper& instance, const wchar_t* region, const StoredRegionRead* known);

}  // namespace lmw
