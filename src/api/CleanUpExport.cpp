// LMWCleanUp: removes the driver's language folder and what the uninstall key lists in it.
#include "api/Boundary.h"
#include "core/CLMWrapper.h"
#include "lmw.h"

extern "C" int LMWCleanUp(LMWHANDLE handle) {
    return lmw::AtBoundary(handle, true, [](CLMWrapper& instance) { return instance.CleanUp(); });
}
