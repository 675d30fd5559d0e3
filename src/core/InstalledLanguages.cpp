#include <cstring>
#include <vector>

#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "core/LanguageSubKeys.h"
#include "core/OutputBuffer.h"
#include "platform/Results.h"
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

// The list that registration stored, the Hebrew rule applied: 1 with the list; any other
// result sends the caller to the enumeration.
int ReadStoredList(CLMWrapper& instance, lmw::LanguageReads& reads, std::vector<WORD>& list) {
    const lmw::AddOnKey* key = reads.LanguageKey();
    if (key == nullptr) {
        return LMW_E_FAIL;
    }
    DWORD byteCount = 0;
    if (instance.AddOnModule->QueryValue(key->get(), L"InstalledLangIDs", nullptr, &byteCount) !=
        ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    std::vector<BYTE> data(byteCount);
    if (instance.AddOnModule->QueryValue(key->get(), L"InstalledLangIDs",
                                         data.empty() ? nullptr : data.data(),
                                         &byteCount) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    data.resize(byteCount < data.size() ? byteCount : data.size());
    // Whole identifiers only: an odd size ends in half an entry, which is no language.
    for (size_t offset = 0; offset + sizeof(WORD) <= data.size(); offset += sizeof(WORD)) {
        WORD langID = 0;
        std::memcpy(&langID, &data[offset], sizeof(langID));
        if (langID != kHebrew || KeepsHebrew(instance)) {
            list.push_back(langID);
        }
    }
    return LMW_OK;
}

// The core language, then the LangID of every language key in enumeration order: 1 with the
// list, else the core language's failure, -1 or -2.
int EnumerateList(CLMWrapper& instance, lmw::LanguageReads& reads, int applyHebrewRule,
                  std::vector<WORD>& list) {
    WORD coreLangID = 0;
    const int core = instance.GetCoreLang(&coreLangID);
    if (core != LMW_OK) {
        return core;
    }
    return lmw::CatchAllResult([&] {
        std::wstring path;
        if (!instance.AddOnModule || instance.GetLanguageKeyPath(path) != LMW_OK) {
            return LMW_E_FAIL;
        }
        const lmw::AddOnKey* languageKey = reads.LanguageKey();
        if (languageKey == nullptr) {
            return LMW_E_FAIL;
        }
        list.assign(1, coreLangID);
        bool sawLanguageKey = false;
        lmw::ForEachLanguageSubKey(*instance.AddOnModule, *languageKey, path,
                                   [&](const std::wstring&, const DWORD* langID) {
                                       sawLanguageKey = true;
                                       if (langID == nullptr ||
                                           (applyHebrewRule == 1 && *langID == kHebrew &&
                                            !KeepsHebrew(instance))) {
                                           return;
                                       }
                                       list.push_back(LOWORD(*langID));
                                   });
        return sawLanguageKey ? LMW_OK : LMW_E_FAIL;
    }, LMW_E_EXCEPTION);
}

}  // namespace

int CLMWrapper::EnumerateInstalledLangIDs(WORD* buffer, DWORD* size, int applyHebrewRule) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    lmw::LanguageReadScope scope(*this);
    std::vector<WORD> list;
    const int result = EnumerateList(*this, scope.Reads(), applyHebrewRule, list);
    return result == LMW_OK ? WriteListOut(list, buffer, size) : result;
}

int CLMWrapper::GetInstalledLangIDs(WORD* buffer, DWORD* size) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    lmw::LanguageReadScope scope(*this);
    lmw::LanguageReads& reads = scope.Reads();
    if (!reads.installedLangIDs) {
        lmw::LanguageReads::LanguageList obtained{LMW_E_FAIL, {}};
        obtained.result = lmw::CatchAllResult(
            [&] { return ReadStoredList(*this, reads, obtained.langIDs); }, LMW_E_EXCEPTION);
        if (obtained.result != LMW_OK) {
            obtained.langIDs.clear();
            obtained.result = EnumerateList(*this, reads, 1, obtained.langIDs);
        }
        reads.installedLangIDs = std::move(obtained);
    }
    const lmw::LanguageReads::LanguageList& known = *reads.installedLangIDs;
    return known.result == LMW_OK ? WriteListOut(known.langIDs, buffer, size) : known.result;
}
