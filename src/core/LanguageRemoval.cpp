#include "core/CLMWrapper.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"

int CLMWrapper::DestroyLangInformation() {
    if (Initialized == 0 || !AddOnModule) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        // Each removal runs whatever became of the one before: a key that stays in use must
        // not keep the others in place.
        std::wstring path;
        if (GetLanguageKeyPath(path) == LMW_OK) {
            AddOnModule->DeleteKeyTree(path.c_str());
        }
        if (GetUninstallKeyPath(path) == LMW_OK) {
            AddOnModule->DeleteKeyTree(path.c_str());
        }
        if (GetUserProfileRootPath(path) == LMW_OK) {
            AddOnModule->RemoveSelectLangValues(path.c_str());
        }
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::ChangeLanguage(DWORD language) {
    int found = 0;
    WORD resolved = 0;
    if (ResolveLanguage(LOWORD(language), &found, &resolved) != LMW_OK || found != 1) {
        return LMW_E_LANGNOTINSTALLED;
    }
    return lmw::CatchAllResult([&] {
        std::wstring userKeyPath;
        const int built = GetUserProfileKeyPath(userKeyPath);
        if (built != LMW_OK) {
            return built;
        }
        if (!AddOnModule) {
            return LMW_E_FAIL;
        }
        lmw::AddOnKey userKey(*AddOnModule);
        if (userKey.OpenForWriting(userKeyPath.c_str()) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        userKey.SetDword(L"SelectLang", resolved);
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}
