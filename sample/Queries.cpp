#include "Queries.h"

#include <cwchar>

namespace sample {

namespace {

struct LanguageValues {
    const wchar_t* keyName;
    DWORD langID;
    const wchar_t* cartridges;
    const wchar_t* support;
    const wchar_t* title;
};

// The core language, English, has no language module: its ink information and strings are
// the INI file's, and its support site is the vendor's own value.
constexpr const wchar_t* kVendorKey = L"Software\\LmwSampleVendor";

const LanguageValues kLanguages[] = {
    {L"SampleLang.0411", 0x0411, L"\u30d6\u30e9\u30c3\u30af BK-10\u3001\u30ab\u30e9\u30fc CL-11",
     L"https://support.example/ja", L"\u30b5\u30f3\u30d7\u30eb\u30d7\u30ea\u30f3\u30bf\u30fc\u306e\u8a2d\u5b9a"},
    {L"SampleLang.0407", 0x0407, L"Schwarz BK-10, Farbe CL-11", L"https://support.example/de",
     L"Einstellungen des Beispieldruckers"},
};

void SetText(const std::wstring& keyPath, const wchar_t* name, const wchar_t* text) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void SetDword(const std::wstring& keyPath, const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

// The two-call protocol for a text answer.
std::wstring Ask(const InformationExports& lmw, LMWHANDLE handle, DWORD kind, void* in) {
    DWORD size = 0;
    int result = lmw.getInformation(handle, kind, in, 0, nullptr, &size);
    if (result != LMW_E_MOREDATA) {
        return L"(none: " + std::to_wstring(result) + L")";
    }
    std::vector<wchar_t> text(size);
    result = lmw.getInformation(handle, kind, in, 0, text.data(), &size);
    return result == LMW_OK ? std::wstring(text.data()) : L"(failed: " + std::to_wstring(result) + L")";
}

}  // namespace

void RecordInformationValues(const wchar_t* languageKeyPath) {
    SetText(kVendorKey, L"Support", L"https://support.example/en");
    for (const LanguageValues& language : kLanguages) {
        const std::wstring key = std::wstring(languageKeyPath) + L"\\" + language.keyName;
        SetDword(key, L"LangID", language.langID);
        SetText(key + L"\\InkInfo", L"Cartridges", language.cartridges);
        SetText(key + L"\\URLInfo", L"Support", language.support);
        SetText(key + L"\\Messages", L"Title", language.title);
    }
}

std::wstring RecordRegion(const InformationExports& lmw, LMWHANDLE handle) {
    const int result = lmw.createRegionInformation(handle, nullptr);
    return L"Recorded region: " + Ask(lmw, handle, LMW_INFO_CURRENT_REGION, nullptr) +
           L" (LMWCreateRegionInformation gives " + std::to_wstring(result) + L")";
}

std::vector<std::wstring> Information(const InformationExports& lmw, LMWHANDLE handle,
                                      const std::wstring& folder) {
    LMWInfoRequest support{kVendorKey, L"Support"};
    LMWInfoRequest title{L"Messages", L"Title"};
    return {
        L"  ink:              " + Ask(lmw, handle, LMW_INFO_INK, const_cast<wchar_t*>(L"Cartridges")),
        L"  support site:     " + Ask(lmw, handle, LMW_INFO_URL, &support),
        L"  settings title:   " + Ask(lmw, handle, LMW_INFO_STRING, &title),
        L"  WAT file:         " + Ask(lmw, handle, LMW_INFO_WAT_FILE, const_cast<wchar_t*>(folder.c_str())),
    };
}

void RemoveInformationValues() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kVendorKey);
}

}  // namespace sample
