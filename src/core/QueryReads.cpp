#include "core/QueryReads.h"

#include "core/CLMWrapper.h"
#include "core/GeoId.h"
#include "core/RegistryText.h"
#include "platform/IniFile.h"

namespace lmw {

template <typename Read>
int QueryReads::Remembered(bool& known, Answer& answer, std::wstring& text, Read&& read) {
    if (!known) {
        answer.result = read(answer.text);
        known = true;
    }
    if (answer.result == LMW_OK) {
        text = answer.text;
    }
    return answer.result;
}

int QueryReads::CurrentLanguage(WORD& langID) {
    if (!languageKnown_) {
        languageResult_ = instance_.GetCurrentLanguage(&language_);
        languageKnown_ = true;
    }
    if (languageResult_ == LMW_OK) {
        langID = language_;
    }
    return languageResult_;
}

int QueryReads::LanguageKey(std::wstring& path) {
    if (!languageKey_) {
        WORD language = 0;
        const int decided = CurrentLanguage(language);
        if (decided != LMW_OK) {
            return decided;
        }
        std::wstring found;
        // A miss is asked again at the next name: it has discarded the instance's map, which
        // may have been built before the language was registered, and the next look-up
        // builds it anew.
        const int looked = instance_.GetLanguageKey(language, found);
        if (looked != LMW_OK) {
            return looked;
        }
        languageKey_ = std::move(found);
    }
    path = *languageKey_;
    return LMW_OK;
}

int QueryReads::GeoId() {
    if (!geoIdKnown_) {
        GetUserNationGeoId(&geoId_);
        geoIdKnown_ = true;
    }
    return geoId_;
}

int QueryReads::AddOnText(const std::wstring& keyPath, const wchar_t* valueName,
                          std::wstring& text) {
    auto name = std::make_pair(keyPath, std::wstring(valueName));
    auto known = addOnTexts_.find(name);
    if (known == addOnTexts_.end()) {
        Answer answer;
        answer.result = instance_.AddOnModule
                            ? ReadAddOnText(*instance_.AddOnModule, keyPath, valueName, answer.text)
                            : LMW_E_FAIL;
        known = addOnTexts_.emplace(std::move(name), std::move(answer)).first;
    }
    if (known->second.result == LMW_OK) {
        text = known->second.text;
    }
    return known->second.result;
}

int QueryReads::LanguageText(const std::wstring& subKey, const wchar_t* valueName,
                             std::wstring& text) {
    std::wstring languageKey;
    const int found = LanguageKey(languageKey);
    if (found != LMW_OK) {
        return found;
    }
    return AddOnText(languageKey + L"\\" + subKey, valueName, text);
}

bool QueryReads::IniText(const std::wstring& section, const wchar_t* key, unsigned capacity,
                         std::wstring& text) {
    auto name = std::make_tuple(section, std::wstring(key), capacity);
    auto known = iniTexts_.find(name);
    if (known == iniTexts_.end()) {
        Answer answer;
        answer.result = ReadIniValue(instance_.IniFilePath.c_str(), section.c_str(), key, capacity,
                                     answer.text)
                            ? LMW_OK
                            : LMW_E_FAIL;
        known = iniTexts_.emplace(std::move(name), std::move(answer)).first;
    }
    if (known->second.result == LMW_OK) {
        text = known->second.text;
    }
    return known->second.result == LMW_OK;
}

int QueryReads::CurrentRegion(std::wstring& region) {
    return Remembered(regionKnown_, region_, region,
                      [&](std::wstring& found) { return instance_.GetCurrentRegion(found); });
}

int QueryReads::PrinterRegionId(std::wstring& id) {
    return Remembered(printerRegionIdKnown_, printerRegionId_, id,
                      [&](std::wstring& found) { return instance_.GetPrinterRegionId(found); });
}

}  // namespace lmw
