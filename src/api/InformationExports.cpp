// The information query and the recording of the printer's region.
#include "api/Boundary.h"
#include "core/CLMWrapper.h"
#include "lmw.h"

extern "C" {

int LMWGetInformation(LMWHANDLE handle, DWORD kind, void* in, DWORD inSize, void* out,
                      DWORD* outSize) {
    return lmw::AtBoundary(handle, true, [&](CLMWrapper& instance) {
        return instance.GetInformation(kind, in, inSize, out, outSize);
    });
}

int LMWCreateRegionInformation(LMWHANDLE handle, LPCWSTR region) {
    return lmw::AtBoundary(handle, true, [&](CLMWrapper& instance) {
        return instance.CreateRegionInformation(region);
    });
}

}  // extern "C"
