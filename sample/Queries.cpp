#include "Queries.h"

#include <cwchar>

namespace sample {

namespace {

constexpr const wchar_t* kVendorKey = L"Software\\LmwSampleVendor";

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

void RecordVendorSupportSite() {
    SetText(kVendorKey, L"Support", L"https://support.example/");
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
        L"  ink:              " + Ask(lmw, handle, LMW_INFO_INK, const_cast<wchar_t*>(L"Black")),
        L"  support site:     " + Ask(lmw, handle, LMW_INFO_URL, &support),
        L"  settings title:   " + Ask(lmw, handle, LMW_INFO_STRING, &title),
        L"  WAT file:         " + Ask(lmw, handle, LMW_INFO_WAT_FILE, const_cast<wchar_t*>(folder.c_str())),
    };
}

void RemoveVendorSupportSite() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kVendorKey);
}

}  // namespace sample
