// lmw.dll loaded as a driver loads it: by path, its exports looked up by name.
#pragma once

#include "lmw.h"
#include "platform/LoadedModule.h"

namespace lmwtest {

class LmwLibrary {
public:
    LmwLibrary();

    PFN_LMWInitialize Initialize = nullptr;
    PFN_LMWUnInitialize UnInitialize = nullptr;
    PFN_LMWGetLibraryPath GetLibraryPath = nullptr;
    PFN_LMWGetLibraryPath2 GetLibraryPath2 = nullptr;
    PFN_LMWCleanUp CleanUp = nullptr;

private:
    lmw::LoadedModule module_;
};

}  // namespace lmwtest
