#include "support/LmwLibrary.h"

#include <stdexcept>

#include "support/TestFiles.h"

namespace lmwtest {

LmwLibrary::LmwLibrary()
    : module_(LoadLibraryW((ProgramFolder() + L"lmw.dll").c_str())) {
    if (!module_) {
        throw std::runtime_error("lmw.dll does not load");
    }
    Initialize = module_.Resolve<PFN_LMWInitialize>("LMWInitialize");
    UnInitialize = module_.Resolve<PFN_LMWUnInitialize>("LMWUnInitialize");
    GetLibraryPath = module_.Resolve<PFN_LMWGetLibraryPath>("LMWGetLibraryPath");
    GetLibraryPath2 = module_.Resolve<PFN_LMWGetLibraryPath2>("LMWGetLibraryPath2");
    CreateLangInformation =
        module_.Resolve<PFN_LMWCreateLangInformation>("LMWCreateLangInformation");
    DestroyLangInfomation =
        module_.Resolve<PFN_LMWDestroyLangInfomation>("LMWDestroyLangInfomation");
    ChangeLanguage = module_.Resolve<PFN_LMWChangeLanguage>("LMWChangeLanguage");
    if (!Initialize || !UnInitialize || !GetLibraryPath || !GetLibraryPath2 ||
        !CreateLangInformation || !DestroyLangInfomation || !ChangeLanguage) {
        throw std::runtime_error("lmw.dll lacks an export");
    }
}

}  // namespace lmwtest
