#include <string>
#include <utility>

#include "core/CLMWrapper.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"

namespace {

// Whether what a removal step left behind is still seen by the later calls, which find every
// key by opening it for reading. A result of 0 or "not found" needs no look.
bool StillThere(const CPXDMWrapper& addOn, const std::wstring& keyPath, LONG removed) {
    if (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) {
        return false;
    }
    lmw::AddOnKey key(addOn);
    return key.Open(keyPath.c_str(), KEY_READ) == ERROR_SUCCESS;
}

}  // namespace

int CLMWrapper::DestroyLangInformation() {
    if (Initialized == 0 || !AddOnModule) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        using PathBuilder = int (CLMWrapper::*)(std::wstring&) const;
        using Removal = LONG (CPXDMWrapper::*)(const wchar_t*) const;
        // A stored choice that stays keeps its user-profile key readable too.
        const std::pair<PathBuilder, Removal> steps[] = {
            {&CLMWrapper::GetLanguageKeyPath, &CPXDMWrapper::DeleteKeyTree},
            {&CLMWrapper::GetUninstallKeyPath, &CPXDMWrapper::DeleteKeyTree},
            {&CLMWrapper::GetUserProfileRootPath, &CPXDMWrapper::RemoveSelectLangValues},
        };
        // Each removal runs whatever became of the one before: a key that stays in use must
        // not keep the others in place.
        bool left = false;
        for (const auto& [buildPath, remove] : steps) {
            std::wstring path;
            left |= (this->*buildPath)(path) != LMW_OK ||
                    StillThere(*AddOnModule, path, (AddOnModule.get()->*remove)(path.c_str()));
        }
        return left ? LMW_E_FAIL : LMW_OK;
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
        return userKey.SetDword(L"SelectLang", resolved) == ERROR_SUCCESS ? LMW_OK : LMW_E_FAIL;
    }, LMW_E_EXCEPTION);
}
