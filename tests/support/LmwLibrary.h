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
    PFN_LMWCreateLangInformation CreateLangInformation = nullptr;
    PFN_LMWDestroyLangInfomation DestroyLangInfomation = nullptr;
    PFN_LMWChangeLanguage ChangeLanguage = nullptr;

private:
    lmw::LoadedModule module_;
};

}  // namespace lmwtest
