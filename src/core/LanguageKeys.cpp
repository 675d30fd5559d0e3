#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "core/LanguageSubKeys.h"
#include "platform/AddOnKey.h"

namespace {

// Maps every language subkey with a readable LangID to its path; of subkeys with equal
// identifiers the one enumerated last wins.
int BuildLanguageKeyMap(const CPXDMWrapper& addOn, lmw::LanguageReads& reads,
                        const std::wstring& languageKeyPath, CLMWrapper::LanguageKeyMapType& map) {
    const lmw::AddOnKey* languageKey = reads.LanguageKey();
    if (languageKey == nullptr) {
        return LMW_E_FAIL;
    }
    lmw::ForEachLanguageSubKey(addOn, *languageKey, languageKeyPath,
                               [&](const std::wstring& subKeyPath, const DWORD* langID) {
                                   if (langID != nullptr) {
                                       map[LOWORD(*langID)] = subKeyPath;
                                   }
                               });
    return LMW_OK;
}

}  // namespace

std::wstring CLMWrapper::GetDriverKeyPath() const {
    return L"Software\\QUELM\\PRINTER\\" + DriverName;
}

int CLMWrapper::GetLanguageKeyPath(std::wstring& path) const {
    return lmw::CatchAllResult([&] {
        path = GetDriverKeyPath() + L"\\Language";
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetUninstallKeyPath(std::wstring& path) const {
    return lmw::CatchAllResult([&] {
        path = GetDriverKeyPath() + L"\\UnInstall\\Language";
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetUserProfileRootPath(std::wstring& path) const {
    return lmw::CatchAllResult([&] {
        path = GetDriverKeyPath() + L"\\UserProfile";
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetLanguageKey(DWORD langID, std::wstring& path) {
    const int result = lmw::GuardedResult([&] {
        if (!LanguageKeyMap) {
            LanguageKeyMap = std::make_unique<LanguageKeyMapType>();
            std::wstring languageKeyPath;
            const int built = GetLanguageKeyPath(languageKeyPath);
            if (built != LMW_OK) {
                return built;
            }
            if (!AddOnModule) {
                return LMW_E_FAIL;
            }
            lmw::LanguageReadScope scope(*this);
            const int filled =
                BuildLanguageKeyMap(*AddOnModule, scope.Reads(), languageKeyPath, *LanguageKeyMap);
            if (filled != LMW_OK) {
                return filled;
            }
        }
        const auto found = LanguageKeyMap->find(LOWORD(langID));
        if (found == LanguageKeyMap->end()) {
            return LMW_E_INVALIDARG;
        }
        path = found->second;
        return LMW_OK;
    });
    // A map that missed is rebuilt next time, so languages registered since are found.
    if (result != LMW_OK) {
        DestroyLanguageKeyMap();
    }
    return result;
}
