#include <cstring>
#include <vector>

#include "core/CLMWrapper.h"
#include "core/OutputBuffer.h"
#include "core/Results.h"
#include "core/LanguageSubKeys.h"
#include "platform/AddOnKey.h"

namespace {

constexpr WORD kHebrew = 0x040D;

// Hebrew is offered only to a console user whose own language is Hebrew; the user's language
// is asked anew for every Hebrew entry, and one that cannot be had is not Hebrew.
bool KeepsHebrew(CLMWrapper& instance) {
    WORD userLangID = 0;
    return instance.GetUserDefaultLangID(&userLangID) == LMW_OK && userLangID == kHebrew;
}

int WriteListOut(const std::vector<WORD>& list, WORD* buffer, DWORD* size) {
    return lmw::WriteBytesOut(list.data(), static_cast<DWORD>(list.size() * sizeof(WORD)), buffer,
                              size);
}

// The list that registration stored, the Hebrew rule applied: 1 or -6 when it answers; any
// other result sends the caller to the enumeration.
int ReadStoredList(CLMWrapper& instance, WORD* buffer, DWORD* size) {
    if (!instance.AddOnModule) {
        return LMW_E_FAIL;
    }
    std::wstring path;
    const int built = instance.GetLanguageKeyPath(path);
    if (built != LMW_OK) {
        return built;
    }
    std::vector<BYTE> data;
    {
        lmw::AddOnKey key(*instance.AddOnModule);
        if (key.Open(path.c_str(), KEY_READ) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        DWORD byteCount = 0;
        if (instance.AddOnModule->QueryValue(key.get(), L"InstalledLangIDs", nullptr, &byteCount) !=
            ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        data.resize(byteCount);
        if (instance.AddOnModule->QueryValue(key.get(), L"InstalledLangIDs",
                                             data.empty() ? nullptr : data.data(),
                                             &byteCount) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        data.resize(byteCount < data.size() ? byteCount : data.size());
    }
    // Whole identifiers only: an odd size ends in half an entry, which is no language.
    std::vector<WORD> list;
    for (size_t offset = 0; offset + sizeof(WORD) <= data.size(); offset += sizeof(WORD)) {
        WORD langID = 0;
        std::memcpy(&langID, &data[offset], sizeof(langID));
        if (langID != kHebrew || KeepsHebrew(instance)) {
            list.push_back(langID);
        }
    }
    return WriteListOut(list, buffer, size);
}

}  // namespace

int CLMWrapper::EnumerateInstalledLangIDs(WORD* buffer, DWORD* size, int applyHebrewRule) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    WORD coreLangID = 0;
    const int core = GetCoreLang(&coreLangID);
    if (core != LMW_OK) {
        return core;
    }
    return lmw::CatchAllResult([&] {
        std::wstring path;
        if (!AddOnModule || GetLanguageKeyPath(path) != LMW_OK) {
            return LMW_E_FAIL;
        }
        lmw::AddOnKey languageKey(*AddOnModule);
        if (languageKey.Open(path.c_str(), KEY_READ) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        std::vector<WORD> list{coreLangID};
        bool sawLanguageKey = false;
        lmw::ForEachLanguageSubKey(*AddOnModule, languageKey, path,
                                   [&](const std::wstring&, const DWORD* langID) {
                                       sawLanguageKey = true;
                                       if (langID == nullptr ||
                                           (applyHebrewRule == 1 && *langID == kHebrew &&
                                            !KeepsHebrew(*this))) {
                                           return;
                                       }
                                       list.push_back(LOWORD(*langID));
                                   });
        if (!sawLanguageKey) {
            return LMW_E_FAIL;
        }
        return WriteListOut(list, buffer, size);
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetInstalledLangIDs(WORD* buffer, DWORD* size) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    const int stored =
        lmw::CatchAllResult([&] { return ReadStoredList(*this, buffer, size); }, LMW_E_EXCEPTION);
    if (stored == LMW_OK || stored == LMW_E_MOREDATA) {
        return stored;
    }
    return EnumerateInstalledLangIDs(buffer, size, 1);
}
