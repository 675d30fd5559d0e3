/*
 * Builds a throwaway printer driver for one benchmark run and removes it again. The constructor
 * first makes a private folder with an INI file and a copy of the add-on module, then chooses a
 * core language and a language list around the user's language, writes both to the registry below
 * HKEY_LOCAL_MACHINE, and at the end loads the copy. The destructor takes the same things down,
 * unloading the module before its file is deleted. A set-up step that is checked and fails ends
 * the program through Fail.
 */
#include "BenchDriver.h"

#include <cwchar>
#include <vector>

namespace lmwbench {

BenchDriver::BenchDriver(size_t languageCount, bool storedList, WORD userLangID) {
    // The process ID keeps concurrent runs apart, and the letter keeps the two list modes of one
    // run apart.
    const std::wstring id = std::to_wstring(GetCurrentProcessId()) + (storedList ? L"s" : L"e");
    name_ = L"LmwBench" + id;
    wchar_t temp[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, temp) == 0) {
        Fail("no temporary folder");
    }
    folder_ = std::wstring(temp) + L"lmw-bench-" + id + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    iniPath_ = folder_ + L"Driver.ini";
    const std::wstring addOnPath = folder_ + L"AddOn.dll";
    // FALSE lets the copy replace a file left under the same name.
    if (!CopyFileW((ProgramFolder() + L"SampleDriver\\SampleAddOn.dll").c_str(),
                   addOnPath.c_str(), FALSE)) {
        Fail("the sample add-on module cannot be copied");
    }
    WriteIni(kDriverSection, L"QUPXDM0519", L"AddOn.dll");
    WriteIni(kDriverSection, L"LMCModuleI", L"Lang.LMC");
    WriteIni(kResources, L"UIResource", L"Res.dll");
    // The key becomes "ResDll:J", the region-specific form that LMWGetLibraryPath2 looks for
    // first.
    WriteIni(kResources, (std::wstring(L"ResDll:") + kRegion).c_str(), L"ResJ.dll");

    // The core language must differ from the user's, or the language variant of a resource library
    // would not be looked for.
    coreLangID_ = userLangID == 0x0409 ? 0x0407 : 0x0409;
    // Other languages first: the user's is the last one found.
    static const WORD kOthers[] = {0x0407, 0x040C, 0x0410, 0x0411, 0x0412, 0x0416, 0x0419,
                                   0x041D, 0x0404, 0x0804, 0x0C0A, 0x0405, 0x0406, 0x0408};
    std::vector<WORD> languages;
    // The + 1 reserves the last place for the user's language. With 4 languages and user 0x0409,
    // the core 0x0407 is skipped, 0x040C, 0x0410 and 0x0411 are taken, and the loop stops at
    // three.
    for (WORD other : kOthers) {
        if (languages.size() + 1 >= languageCount) {
            break;
        }
        if (other != userLangID && other != coreLangID_) {
            languages.push_back(other);
        }
    }
    // Numbers counted up from 0x0450 fill the places that the table cannot; main's limit of 4000
    // languages keeps the WORD from wrapping.
    for (WORD made = 0x0450; languages.size() + 1 < languageCount; ++made) {
        if (made != userLangID && made != coreLangID_) {
            languages.push_back(made);
        }
    }
    languages.push_back(userLangID);

    const std::wstring languageKey = LanguageKeyPath();
    SetDword(languageKey, L"CoreLang", coreLangID_);
    // The core language heads the stored list, as it does an enumerated one, so the list has one
    // entry more than languageCount.
    std::vector<WORD> stored{coreLangID_};
    for (size_t index = 0; index < languages.size(); ++index) {
        // The zero-padded index makes the key names sort in list order; the last of four languages
        // for user 0x0409 is L0003_0409.
        wchar_t subKey[32] = {};
        std::swprintf(subKey, 32, L"\\L%04u_%04x", static_cast<unsigned>(index),
                      static_cast<unsigned>(languages[index]));
        SetDword(languageKey + subKey, L"LangID", languages[index]);
        stored.push_back(languages[index]);
    }
    // Without this value, readers have to enumerate the language keys written above.
    if (storedList) {
        SetValue(languageKey, L"InstalledLangIDs", REG_BINARY, stored.data(),
                 static_cast<DWORD>(stored.size() * sizeof(WORD)));
    }
    wchar_t region[16] = {};
    std::wmemcpy(region, kRegion, sizeof(kRegion) / sizeof(kRegion[0]));
    SetValue(DriverKeyPath(), L"InstalledRegion", REG_SZ, region, sizeof(region));

    // An empty file is enough, because the lookup asks just whether the variant exists, for
    // example Res.0409.dll.
    const std::wstring variant = folder_ + L"Res." + Hex4(userLangID) + L".dll";
    CloseHandle(CreateFileW(variant.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    // Held for the whole run: the call counters live in it, and the image stays mapped
    // for the export and the floor alike.
    HMODULE addOn = LoadLibraryW(addOnPath.c_str());
    if (addOn == nullptr) {
        Fail("the add-on module does not load");
    }
    addOn_.Bind(addOn);
}

BenchDriver::~BenchDriver() {
    // Windows does not delete the file of a mapped module, so the reference is given up before the
    // folder is emptied.
    FreeLibrary(addOn_.module);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, DriverKeyPath().c_str());
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((folder_ + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // The search also returns "." and ".."; deleting those fails, which is harmless here.
            DeleteFileW((folder_ + found.cFileName).c_str());
        } while (FindNextFileW(find, &found));
        // The search handle is closed first, since an open one can keep the folder from being
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(folder_.c_str());
}

void BenchDriver::WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    WritePrivateProfileStringW(section, key, value, iniPath_.c_str());
}

// RegCreateKeyExW also creates missing parent keys, so callers need not create them in order. The
// size is in bytes, including a string's terminator.
void BenchDriver::SetValue(const std::wstring& path, const wchar_t* name, DWORD type,
                     const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        Fail("the benchmark's registry keys cannot be written");
    }
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void BenchDriver::SetDword(const std::wstring& path, const wchar_t* name, DWORD value) {
    SetValue(path, name, REG_DWORD, &value, sizeof(value));
}

}  // namespace lmwbench
