// What one information query has read. A query tries several names in turn, and some of
// them twice; through this record each decision, registry value and INI value is taken
// once per query, and every later look-up answers from it. A language key that is not
// found is looked up again.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

class CLMWrapper;

namespace lmw {

class QueryReads {
public:
    explicit QueryReads(CLMWrapper& instance) : instance_(instance) {}
    QueryReads(const QueryReads&) = delete;
    QueryReads& operator=(const QueryReads&) = delete;

    CLMWrapper& Instance() const { return instance_; }

    // CLMWrapper::GetCurrentLanguage, decided once.
    int CurrentLanguage(WORD& langID);
    // The key of the current language: the language decision, then CLMWrapper::GetLanguageKey.
    // A found key is kept for the query; a failed look-up is made again when asked again.
    int LanguageKey(std::wstring& path);
    // GetUserNationGeoId: the identifier, or -1.
    int GeoId();
    // Value `valueName` of `keyPath` as text, through the add-on module: 1, or -1.
    int AddOnText(const std::wstring& keyPath, const wchar_t* valueName, std::wstring& text);
    // Value `valueName` of the current language's sub-key `subKey` as text: 1, -1, or the
    // failure of the language decision or of the key look-up.
    int LanguageText(const std::wstring& subKey, const wchar_t* valueName, std::wstring& text);
    // [section] key of the driver's INI file into `capacity` characters; false when missing.
    bool IniText(const std::wstring& section, const wchar_t* key, unsigned capacity,
                 std::wstring& text);
    // CLMWrapper::GetCurrentRegion and CLMWrapper::GetPrinterRegionId.
    int CurrentRegion(std::wstring& region);
    int PrinterRegionId(std::wstring& id);

private:
    struct Answer {
        int result = 0;
        std::wstring text;
    };
    template <typename Read>
    static int Remembered(bool& known, Answer& answer, std::wstring& text, Read&& read);

    CLMWrapper& instance_;
    bool languageKnown_ = false;
    int languageResult_ = 0;
    WORD language_ = 0;
    std::optional<std::wstring> languageKey_;  // only a key that was found
    bool geoIdKnown_ = false;
    int geoId_ = -1;
    bool regionKnown_ = false;
    Answer region_;
    bool printerRegionIdKnown_ = false;
    Answer printerRegionId_;
    std::map<std::pair<std::wstring, std::wstring>, Answer> addOnTexts_;
    std::map<std::tuple<std::wstring, std::wstring, unsigned>, Answer> iniTexts_;
};

}  // namespace lmw
