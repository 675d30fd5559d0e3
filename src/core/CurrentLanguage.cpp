#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"

namespace {

// The console user's default language, when it resolves to an installed one.
bool ResolvedUserLanguage(CLMWrapper& instance, WORD& langID) {
    WORD userLangID = 0;
    int found = 0;
    WORD resolved = 0;
    if (instance.GetUserDefaultLangID(&userLangID) != LMW_OK ||
        instance.ResolveLanguage(userLangID, &found, &resolved) != LMW_OK || found != 1) {
        return false;
    }
    langID = resolved;
    return true;
}

// The first stored choice that exists: the user's, the installation's, the user's own
// language when installed, the core language. -1 when there is none.
int DecidedLanguage(CLMWrapper& instance, WORD& langID) {
    if (instance.GetSelectLang(&langID) == LMW_OK || instance.GetInstallDefaultLang(&langID) == LMW_OK ||
        ResolvedUserLanguage(instance, langID) || instance.GetCoreLang(&langID) == LMW_OK) {
        return LMW_OK;
    }
    return LMW_E_FAIL;
}

}  // namespace

int CLMWrapper::GetSelectLang(WORD* langID) {
    std::wstring userKeyPath;
    const int built = GetUserProfileKeyPath(userKeyPath);
    if (built != LMW_OK) {
        return built;
    }
    return lmw::CatchAllResult([&] {
        if (!AddOnModule) {
            return LMW_E_FAIL;
        }
        lmw::AddOnKey userKey(*AddOnModule);
        if (userKey.Open(userKeyPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
            // A user who never chose follows the automatic switch.
            if (IsAutoLanguage() != 1) {
                return LMW_E_FAIL;
            }
            *langID = LMW_LANGID_AUTO;
            return LMW_OK;
        }
        DWORD selected = 0;
        if (userKey.QueryDword(L"SelectLang", selected) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        *langID = LOWORD(selected);
        return LMW_OK;
    }, LMW_E_FAIL);
}

int CLMWrapper::GetCurrentLanguage(WORD* langID) {
    lmw::LanguageReadScope scope(*this);
    WORD decided = InstanceLangID;
    if (decided == LMW_LANGID_NONE && DecidedLanguage(*this, decided) != LMW_OK) {
        return LMW_E_FAIL;
    }
    *langID = decided;
    if (decided != LMW_LANGID_AUTO) {
        return LMW_OK;
    }
    // Automatic: the user's own language when installed, else the fallback that the INI file
    // names for this case, else the installation default, else the core language.
    WORD userLangID = 0;
    if (GetUserDefaultLangID(&userLangID) == LMW_OK) {
        int found = 0;
        WORD resolved = 0;
        if (ResolveLanguage(userLangID, &found, &resolved) == LMW_OK) {
            if (found == 1) {
                *langID = resolved;
                return LMW_OK;
            }
            if (GetAutoFallbackLang(&resolved) == LMW_OK) {
                *langID = resolved;
                return LMW_OK;
            }
        }
    }
    WORD stored = 0;
    if (GetInstallDefaultLang(&stored) == LMW_OK) {
        *langID = stored;
        return LMW_OK;
    }
    const int core = GetCoreLang(&stored);
    if (core == LMW_OK) {
        *langID = stored;
    }
    return core;
}
