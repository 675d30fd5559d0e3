#include <map>
#include <vector>

#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"

namespace {

bool AddsRegion(CLMWrapper& instance, WORD langID) {
    std::wstring keyPath;
    if (instance.GetLanguageKey(langID, keyPath) != LMW_OK || !instance.AddOnModule) {
        return false;
    }
    lmw::AddOnKey key(*instance.AddOnModule);
    DWORD addRegion = 0;
    return key.Open(keyPath.c_str(), KEY_READ) == ERROR_SUCCESS &&
           key.QueryDword(L"AddRegion", addRegion) == ERROR_SUCCESS && addRegion == 1;
}

}  // namespace

int CLMWrapper::GetLanguageRecords(LMWLangRecord* records, DWORD* size) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    lmw::LanguageReadScope scope(*this);
    return lmw::GuardedResult([&] {
        DWORD byteCount = 0;
        const int sized = GetInstalledLangIDs(nullptr, &byteCount);
        if (sized != LMW_E_MOREDATA || byteCount == 0) {
            return sized;
        }
        const WORD count = static_cast<WORD>(byteCount / sizeof(WORD));
        std::vector<WORD> langIDs(count);
        DWORD filled = static_cast<DWORD>(langIDs.size() * sizeof(WORD));
        const int listed = GetInstalledLangIDs(langIDs.data(), &filled);
        if (listed != LMW_OK) {
            return listed;
        }
        return FillLanguageRecords(records, size, langIDs.data(),
                                   static_cast<WORD>(filled / sizeof(WORD)));
    });
}

int CLMWrapper::FillLanguageRecords(LMWLangRecord* records, DWORD* size, const WORD* langIDs,
                                    WORD count) {
    if (size == nullptr || langIDs == nullptr || count == 0) {
        return LMW_E_INVALIDARG;
    }
    const DWORD needed = static_cast<DWORD>(count) * sizeof(LMWLangRecord);
    if (records == nullptr || *size < needed) {
        *size = needed;
        return LMW_E_MOREDATA;
    }
    lmw::LanguageReadScope scope(*this);
    return lmw::CatchAllResult([&] {
        WORD coreLangID = 0;
        if (GetCoreLang(&coreLangID) != LMW_OK) {
            coreLangID = 0;
        }
        // The list names the core language twice and may name others more than once; each
        // language's key is read once.
        std::map<WORD, bool> addsRegion;
        for (WORD index = 0; index < count; ++index) {
            const WORD langID = langIDs[index];
            records[index] = LMWLangRecord{langID, 0};
            auto known = addsRegion.find(langID);
            if (known == addsRegion.end()) {
                known = addsRegion.emplace(langID, AddsRegion(*this, langID)).first;
            }
            WORD flags = 0;
            if (known->second) {
                flags |= LMW_LANGFLAG_ADDREGION;
            }
            if (langID == coreLangID) {
                flags |= LMW_LANGFLAG_CORE;
            }
            records[index].Flags = flags;
        }
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}
