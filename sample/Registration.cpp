// The sample driver's installation stages: it registers its language modules through the
// library, lets the console user choose a language, and removes the registration again.
// What the registry holds in between is read directly, to show it.
#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "SampleStages.h"

namespace sample {

namespace {

const std::wstring kUserProfileKey = std::wstring(kDriverKey) + L"\\UserProfile";

class RegistryKey {
public:
    explicit RegistryKey(const std::wstring& path) {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    explicit operator bool() const { return key_ != nullptr; }

    std::vector<BYTE> Read(const wchar_t* name) const {
        DWORD size = 0;
        if (key_ == nullptr || RegQueryValueExW(key_, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
            return {};
        }
        std::vector<BYTE> data(size);
        if (size == 0 || RegQueryValueExW(key_, name, nullptr, nullptr, data.data(), &size) != ERROR_SUCCESS) {
            return {};
        }
        data.resize(size);
        return data;
    }
    std::wstring Text(const wchar_t* name) const {
        const std::vector<BYTE> data = Read(name);
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        if (!text.empty()) {
            memcpy(&text[0], data.data(), text.size() * sizeof(wchar_t));
        }
        return text.substr(0, text.find(L'\0'));
    }
    // A REG_DWORD value as a language identifier, or in decimal.
    std::wstring Number(const wchar_t* name, bool asLanguage = true) const {
        const std::vector<BYTE> data = Read(name);
        if (data.size() != sizeof(DWORD)) {
            return L"(none)";
        }
        DWORD value = 0;
        memcpy(&value, data.data(), sizeof(value));
        return asLanguage ? Hex(static_cast<WORD>(value)) : std::to_wstring(value);
    }
    std::vector<std::wstring> SubKeys() const {
        std::vector<std::wstring> names;
        for (DWORD index = 0; key_ != nullptr; ++index) {
            wchar_t name[260] = {};
            DWORD size = 260;
            if (RegEnumKeyExW(key_, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
                break;
            }
            names.emplace_back(name);
        }
        return names;
    }

private:
    HKEY key_ = nullptr;
};

// Prints the registered languages; false when there are none.
bool ShowRegisteredLanguages() {
    const RegistryKey languages(kLanguageKey);
    if (!languages) {
        Print(L"  no language key");
        return false;
    }
    const std::vector<BYTE> installed = languages.Read(L"InstalledLangIDs");
    std::wstring list;
    for (size_t at = 0; at + 1 < installed.size(); at += 2) {
        list += L" " + Hex(static_cast<WORD>(installed[at] | (installed[at + 1] << 8)));
    }
    Print(L"  CoreLang " + languages.Number(L"CoreLang") + L", InstalledLangIDs" + list);
    for (const std::wstring& name : languages.SubKeys()) {
        const RegistryKey language(std::wstring(kLanguageKey) + L"\\" + name);
        Print(L"  key " + name + L": LangID " + language.Number(L"LangID") + L", " +
              language.Text(L"LanguageName") + L", AddRegion " + language.Number(L"AddRegion", false) +
              L", Add-On " + language.Number(L"Add-On", false) + L", ink " +
              RegistryKey(std::wstring(kLanguageKey) + L"\\" + name + L"\\InkInfo").Text(L"Black"));
    }
    return !installed.empty();
}

bool AnyUserChoice() {
    const RegistryKey profiles(kUserProfileKey);
    for (const std::wstring& user : profiles.SubKeys()) {
        if (!RegistryKey(kUserProfileKey + L"\\" + user).Read(L"SelectLang").empty()) {
            return true;
        }
    }
    return false;
}

// The call counters of the sample's add-on module, which the library has loaded from the
// driver's folder.
class AddOnCalls {
public:
    explicit AddOnCalls(const std::wstring& iniPath) {
        const std::wstring module = iniPath.substr(0, iniPath.find_last_of(L"\\/") + 1) + L"SampleAddOn.dll";
        HMODULE loaded = GetModuleHandleW(module.c_str());
        if (loaded != nullptr) {
            count_ = reinterpret_cast<CountEntry>(reinterpret_cast<void*>(GetProcAddress(loaded, "AddOnCallCount")));
            reset_ = reinterpret_cast<ResetEntry>(reinterpret_cast<void*>(GetProcAddress(loaded, "AddOnResetCallCounts")));
        }
    }
    void Reset() const {
        if (reset_ != nullptr) {
            reset_();
        }
    }
    long Of(std::initializer_list<int> ordinals) const {
        long total = 0;
        for (int ordinal : ordinals) {
            total += count_ != nullptr ? count_(ordinal) : 0;
        }
        return total;
    }

private:
    using CountEntry = LONG(WINAPI*)(int);
    using ResetEntry = void(WINAPI*)();
    CountEntry count_ = nullptr;
    ResetEntry reset_ = nullptr;
};

}  // namespace

int RegisterLanguages(const Library& lmw, const std::wstring& iniPath) {
    const auto create = lmw.Resolve<PFN_LMWCreateLangInformation>("LMWCreateLangInformation");
    Print(L"");
    Print(L"Registration of the language modules that the INI file lists:");
    const DriverHandle handle(lmw, iniPath, LMW_LANGID_NONE);
    if (handle.Result() != LMW_OK) {
        Print(L"  LMWInitialize gives " + std::to_wstring(handle.Result()));
        return 1;
    }
    const int first = create(handle.get(), LMW_LANGID_NONE);
    Print(L"  LMWCreateLangInformation gives " + std::to_wstring(first));
    const bool registered = ShowRegisteredLanguages();

    const AddOnCalls calls(iniPath);
    calls.Reset();
    const int second = create(handle.get(), LMW_LANGID_NONE);
    const long reads = calls.Of({4, 9, 11, 17, 19});
    const long writes = calls.Of({2, 6, 13, 15});
    Print(L"  a second call gives " + std::to_wstring(second) + L" after " + std::to_wstring(reads) +
          L" registry read (the language key opens) and " + std::to_wstring(writes) +
          L" writes: the languages are registered already");
    return (first == LMW_OK && registered ? 0 : 1) + (second == LMW_OK && writes == 0 ? 0 : 1);
}

int ChangeLanguage(const Library& lmw, const std::wstring& iniPath) {
    const auto change = lmw.Resolve<PFN_LMWChangeLanguage>("LMWChangeLanguage");
    Print(L"");
    Print(L"The console user chooses a language:");
    const DriverHandle before(lmw, iniPath, LMW_LANGID_NONE);
    if (before.Result() != LMW_OK) {
        Print(L"  LMWInitialize gives " + std::to_wstring(before.Result()));
        return 1;
    }
    const std::wstring resourceBefore = before.ResourceLibrary();
    const WORD chosen = resourceBefore.find(L".0411.") == std::wstring::npos ? 0x0411 : 0x0407;
    Print(L"  a handle made before:       " + resourceBefore);
    const int changed = change(before.get(), chosen);
    Print(L"  LMWChangeLanguage(" + Hex(chosen) + L") gives " + std::to_wstring(changed));
    const std::wstring resourceAfter = before.ResourceLibrary();
    Print(L"  the same handle afterwards: " + resourceAfter + L" (it keeps its language)");
    const DriverHandle after(lmw, iniPath, LMW_LANGID_NONE);
    const std::wstring resourceNew = after.ResourceLibrary();
    Print(L"  a handle made afterwards:   " + resourceNew);
    return changed == LMW_OK && resourceAfter == resourceBefore && resourceNew != resourceBefore ? 0 : 1;
}

int DestroyLanguages(const Library& lmw, const std::wstring& iniPath) {
    const auto destroy = lmw.Resolve<PFN_LMWDestroyLangInfomation>("LMWDestroyLangInfomation");
    Print(L"");
    Print(L"Removal of the registration:");
    const DriverHandle handle(lmw, iniPath, LMW_LANGID_NONE);
    if (handle.Result() != LMW_OK) {
        Print(L"  LMWInitialize gives " + std::to_wstring(handle.Result()));
        return 1;
    }
    const int destroyed = destroy(handle.get());
    const bool languagesLeft = RegistryKey(kLanguageKey) ? true : false;
    const bool choiceLeft = AnyUserChoice();
    Print(L"  LMWDestroyLangInfomation gives " + std::to_wstring(destroyed) + L"; language key " +
          (languagesLeft ? L"still there" : L"gone") + L", users' choices " +
          (choiceLeft ? L"still there" : L"gone"));
    return destroyed == LMW_OK && !languagesLeft && !choiceLeft ? 0 : 1;
}

}  // namespace sample
