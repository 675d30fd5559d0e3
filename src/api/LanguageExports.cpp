// The exports that register the driver's languages, remove them and store the console
// user's choice.
#include "api/Boundary.h"
#include "core/CLMWrapper.h"
#include "lmw.h"

extern "C" {

int LMWCreateLangInformation(LMWHANDLE handle, DWORD langID) {
    return lmw::AtBoundary(handle, true, [langID](CLMWrapper& instance) {
        return instance.CreateLangInformation(langID);
    });
}

int LMWDestroyLangInfomation(LMWHANDLE handle) {
    return lmw::AtBoundary(handle, true, [](CLMWrapper& instance) {
        return instance.DestroyLangInformation();
    });
}

int LMWChangeLanguage(LMWHANDLE handle, DWORD langID) {
    return lmw::AtBoundary(handle, true, [langID](CLMWrapper& instance) {
        return instance.ChangeLanguage(langID);
    });
}

}  // extern "C"
