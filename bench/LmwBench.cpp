// Times the library's read-only exports against their floor: the fewest platform calls that
// give the same answer, each INI value and registry value read once, through the same add-on
// module. Prints the ratio of the two and the add-on calls each makes.
//
//   lmw_bench.exe [N [rounds]]    N installed languages (default 4), rounds (default 2000)
//
// Each run covers a stored list of installed languages and, separately, none: the list is
// then enumerated from the N language keys.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "lmw.h"

namespace {

constexpr wchar_t kDriverSection[] = L"User Mode Printer Driver Information";
constexpr wchar_t kResources[] = L"Resources";
constexpr wchar_t kRegion[] = L"J";
constexpr int kOrdinals[] = {2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 20};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "lmw_bench: %s (error %lu)\n", what, GetLastError());
    std::exit(2);
}

std::wstring Hex4(unsigned value) {
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%04x", value & 0xFFFFu);
    return text;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        Fail("the program's path is not known");
    }
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

template <typename Function>
Function Resolve(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename Function>
Function ResolveOrdinal(HMODULE module, int ordinal) {
    return Resolve<Function>(module, MAKEINTRESOURCEA(ordinal));
}

// The add-on module's entries that the floors call, with the arguments the library passes.
struct AddOn {
    using OpenKey = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
    using CloseKey = LONG(WINAPI*)(HKEY);
    using EnumKey = LONG(WINAPI*)(HKEY, DWORD, LPWSTR, LPDWORD, LPDWORD, LPWSTR, LPDWORD, PFILETIME);
    using QueryValue = LONG(WINAPI*)(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
    using CallCount = LONG(WINAPI*)(int);

    HMODULE module = nullptr;
    OpenKey openKey = nullptr;
    CloseKey closeKey = nullptr;
    EnumKey enumKey = nullptr;
    QueryValue queryValue = nullptr;
    CallCount callCount = nullptr;

    void Bind(HMODULE loaded) {
        module = loaded;
        openKey = ResolveOrdinal<OpenKey>(module, 4);
        closeKey = ResolveOrdinal<CloseKey>(module, 7);
        enumKey = ResolveOrdinal<EnumKey>(module, 9);
        queryValue = ResolveOrdinal<QueryValue>(module, 11);
        callCount = Resolve<CallCount>(module, "AddOnCallCount");
        if (!openKey || !closeKey || !enumKey || !queryValue || !callCount) {
            Fail("the add-on module lacks an entry");
        }
    }

    long TotalCalls() const {
        long total = 0;
        for (int ordinal : kOrdinals) {
            total += callCount(ordinal);
        }
        return total;
    }

    HKEY Open(const std::wstring& path) const {
        HKEY key = nullptr;
        return openKey(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS ? key
                                                                                           : nullptr;
    }

    bool QueryDword(HKEY key, const wchar_t* name, DWORD& value) const {
        value = 0;
        DWORD size = sizeof(value);
        return queryValue(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
               ERROR_SUCCESS;
    }
};

struct Exports {
    PFN_LMWInitialize initialize = nullptr;
    PFN_LMWUnInitialize unInitialize = nullptr;
    PFN_LMWGetLibraryPath getLibraryPath = nullptr;
    PFN_LMWGetLibraryPath2 getLibraryPath2 = nullptr;
    PFN_LMWGetInformation getInformation = nullptr;  // null while the library lacks it
};

// One driver: its folder, INI file, add-on module copy and registry keys, removed at the end.
class BenchDriver {
public:
    BenchDriver(size_t languageCount, bool storedList, WORD userLangID) {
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
        if (!CopyFileW((ProgramFolder() + L"SampleDriver\\SampleAddOn.dll").c_str(),
                       addOnPath.c_str(), FALSE)) {
            Fail("the sample add-on module cannot be copied");
        }
        WriteIni(kDriverSection, L"QUPXDM0519", L"AddOn.dll");
        WriteIni(kDriverSection, L"LMCModuleI", L"Lang.LMC");
        WriteIni(kResources, L"UIResource", L"Res.dll");
        WriteIni(kResources, (std::wstring(L"ResDll:") + kRegion).c_str(), L"ResJ.dll");

        coreLangID_ = userLangID == 0x0409 ? 0x0407 : 0x0409;
        // Other languages first: the user's is the last one found.
        static const WORD kOthers[] = {0x0407, 0x040C, 0x0410, 0x0411, 0x0412, 0x0416, 0x0419,
                                       0x041D, 0x0404, 0x0804, 0x0C0A, 0x0405, 0x0406, 0x0408};
        std::vector<WORD> languages;
        for (WORD other : kOthers) {
            if (languages.size() + 1 >= languageCount) {
                break;
            }
            if (other != userLangID && other != coreLangID_) {
                languages.push_back(other);
            }
        }
        for (WORD made = 0x0450; languages.size() + 1 < languageCount; ++made) {
            if (made != userLangID && made != coreLangID_) {
                languages.push_back(made);
            }
        }
        languages.push_back(userLangID);

        const std::wstring languageKey = LanguageKeyPath();
        SetDword(languageKey, L"CoreLang", coreLangID_);
        std::vector<WORD> stored{coreLangID_};
        for (size_t index = 0; index < languages.size(); ++index) {
            wchar_t subKey[32] = {};
            std::swprintf(subKey, 32, L"\\L%04u_%04x", static_cast<unsigned>(index),
                          static_cast<unsigned>(languages[index]));
            SetDword(languageKey + subKey, L"LangID", languages[index]);
            stored.push_back(languages[index]);
        }
        if (storedList) {
            SetValue(languageKey, L"InstalledLangIDs", REG_BINARY, stored.data(),
                     static_cast<DWORD>(stored.size() * sizeof(WORD)));
        }
        wchar_t region[16] = {};
        std::wcscpy(region, kRegion);
        SetValue(DriverKeyPath(), L"InstalledRegion", REG_SZ, region, sizeof(region));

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

    ~BenchDriver() {
        FreeLibrary(addOn_.module);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, DriverKeyPath().c_str());
        WIN32_FIND_DATAW found{};
        HANDLE find = FindFirstFileW((folder_ + L"*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW((folder_ + found.cFileName).c_str());
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(folder_.c_str());
    }

    BenchDriver(const BenchDriver&) = delete;
    BenchDriver& operator=(const BenchDriver&) = delete;

    const std::wstring& Name() const { return name_; }
    const std::wstring& Folder() const { return folder_; }
    const std::wstring& IniPath() const { return iniPath_; }
    const AddOn& Module() const { return addOn_; }
    WORD CoreLangID() const { return coreLangID_; }
    std::wstring DriverKeyPath() const { return L"Software\\QUELM\\PRINTER\\" + name_; }
    std::wstring LanguageKeyPath() const { return DriverKeyPath() + L"\\Language"; }

private:
    void WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
        WritePrivateProfileStringW(section, key, value, iniPath_.c_str());
    }

    static void SetValue(const std::wstring& path, const wchar_t* name, DWORD type,
                         const void* data, DWORD size) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS) {
            Fail("the benchmark's registry keys cannot be written");
        }
        RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    static void SetDword(const std::wstring& path, const wchar_t* name, DWORD value) {
        SetValue(path, name, REG_DWORD, &value, sizeof(value));
    }

    std::wstring name_;
    std::wstring folder_;
    std::wstring iniPath_;
    WORD coreLangID_ = 0;
    AddOn addOn_;
};

// The console user's default language, asked as that user.
class ConsoleUser {
public:
    explicit ConsoleUser(HMODULE wtsapi32) {
        querySession_ = Resolve<SessionEntry>(GetModuleHandleW(L"kernel32.dll"),
                                              "WTSGetActiveConsoleSessionId");
        queryToken_ = Resolve<TokenEntry>(wtsapi32, "WTSQueryUserToken");
        if (!querySession_ || !queryToken_) {
            Fail("the console session entries are missing");
        }
    }

    WORD LangID() const {
        HANDLE token = nullptr;
        HANDLE duplicate = nullptr;
        bool impersonating = false;
        if (queryToken_(querySession_(), &token) &&
            DuplicateToken(token, SecurityImpersonation, &duplicate)) {
            impersonating = SetThreadToken(nullptr, duplicate) != FALSE;
        }
        const WORD langID = GetUserDefaultLangID();
        if (impersonating) {
            RevertToSelf();
        }
        if (duplicate != nullptr) {
            CloseHandle(duplicate);
        }
        if (token != nullptr) {
            CloseHandle(token);
        }
        return langID;
    }

private:
    using SessionEntry = DWORD(WINAPI*)();
    using TokenEntry = BOOL(WINAPI*)(ULONG, PHANDLE);

    SessionEntry querySession_ = nullptr;
    TokenEntry queryToken_ = nullptr;
};

// The floors' shared steps.
class Floor {
public:
    Floor(const BenchDriver& driver, const ConsoleUser& user)
        : driver_(driver), addOn_(driver.Module()), user_(user) {}

    // The installed list, and the core language when it is needed or the list is enumerated
    // (the core language heads it), all read from one opening of the Language key.
    void InstalledLanguages(std::vector<WORD>& list, WORD& coreLangID, bool needCore) const {
        const std::wstring path = driver_.LanguageKeyPath();
        HKEY key = addOn_.Open(path);
        if (key == nullptr) {
            return;
        }
        DWORD bytes = 0;
        DWORD core = 0;
        if (addOn_.queryValue(key, L"InstalledLangIDs", nullptr, nullptr, nullptr, &bytes) ==
            ERROR_SUCCESS) {
            list.resize(bytes / sizeof(WORD));
            addOn_.queryValue(key, L"InstalledLangIDs", nullptr, nullptr,
                              reinterpret_cast<BYTE*>(list.data()), &bytes);
            if (needCore) {
                addOn_.QueryDword(key, L"CoreLang", core);
            }
        } else {
            addOn_.QueryDword(key, L"CoreLang", core);
            list.assign(1, LOWORD(core));
            for (DWORD index = 0;; ++index) {
                wchar_t name[260] = {};
                DWORD nameSize = 260;
                if (addOn_.enumKey(key, index, name, &nameSize, nullptr, nullptr, nullptr,
                                   nullptr) != ERROR_SUCCESS) {
                    break;
                }
                HKEY language = addOn_.Open(path + L"\\" + name);
                DWORD langID = 0;
                if (language != nullptr) {
                    if (addOn_.QueryDword(language, L"LangID", langID)) {
                        list.push_back(LOWORD(langID));
                    }
                    addOn_.closeKey(language);
                }
            }
        }
        addOn_.closeKey(key);
        coreLangID = LOWORD(core);
    }

    // What the automatic instance speaks: the user's language, which is installed.
    WORD CurrentLanguage(WORD& coreLangID, bool needCore) const {
        std::vector<WORD> list;
        InstalledLanguages(list, coreLangID, needCore);
        const WORD user = user_.LangID();
        return std::find(list.begin(), list.end(), user) != list.end() ? user : coreLangID;
    }

    std::wstring IniValue(const wchar_t* section, const wchar_t* key) const {
        wchar_t value[260] = {};
        GetPrivateProfileStringW(section, key, L"Error", value, 260, driver_.IniPath().c_str());
        return value;
    }

    std::wstring StoredRegion() const {
        HKEY key = addOn_.Open(driver_.DriverKeyPath());
        wchar_t region[16] = {};
        DWORD size = sizeof(region);
        if (key != nullptr) {
            addOn_.queryValue(key, L"InstalledRegion", nullptr, nullptr,
                              reinterpret_cast<BYTE*>(region), &size);
            addOn_.closeKey(key);
        }
        region[15] = L'\0';
        return region;
    }

private:
    const BenchDriver& driver_;
    const AddOn& addOn_;
    const ConsoleUser& user_;
};

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// A measured operation answers a text, so that the export and its floor can be compared.
// `untimed` runs after each timed call, outside the clock (releasing what it made).
struct Measured {
    std::function<std::wstring()> timed;
    std::function<void()> untimed;
};

void Compare(const char* name, const AddOn& addOn, int rounds, const Measured& exported,
             const Measured& floor) {
    auto once = [](const Measured& m) {
        std::wstring answer = m.timed();
        if (m.untimed) {
            m.untimed();
        }
        return answer;
    };
    long before = addOn.TotalCalls();
    const std::wstring exportAnswer = once(exported);
    const long exportCalls = addOn.TotalCalls() - before;
    before = addOn.TotalCalls();
    const std::wstring floorAnswer = once(floor);
    const long floorCalls = addOn.TotalCalls() - before;
    if (exportAnswer != floorAnswer) {
        std::printf("%-26s answers differ: export \"%ls\", floor \"%ls\"\n", name,
                    exportAnswer.c_str(), floorAnswer.c_str());
        return;
    }
    std::vector<double> exportTimes;
    std::vector<double> floorTimes;
    auto time = [](const Measured& m, std::vector<double>& times) {
        const double start = Now();
        m.timed();
        times.push_back(Now() - start);
        if (m.untimed) {
            m.untimed();
        }
    };
    for (int round = 0; round < rounds; ++round) {
        // Alternating which runs first spreads what the order does to either.
        if (round % 2 == 0) {
            time(exported, exportTimes);
            time(floor, floorTimes);
        } else {
            time(floor, floorTimes);
            time(exported, exportTimes);
        }
    }
    const double exportTime = Median(exportTimes);
    const double floorTime = Median(floorTimes);
    std::printf("%-26s %10.2f %10.2f %7.3f %9ld %9ld\n", name, exportTime, floorTime,
                exportTime / floorTime, exportCalls, floorCalls);
}

void Skip(const char* name, const char* why) {
    std::printf("%-26s skipped: %s\n", name, why);
}

void Run(const Exports& lmw, const ConsoleUser& user, size_t languageCount, bool storedList,
         int rounds) {
    const WORD userLangID = user.LangID();
    BenchDriver driver(languageCount, storedList, userLangID);
    const Floor floor(driver, user);
    const AddOn& addOn = driver.Module();
    std::printf("\n%lu installed languages, %s, %d rounds, times in microseconds (median)\n",
                static_cast<unsigned long>(languageCount), storedList ? "stored list" : "no stored list (enumerated)", rounds);
    std::printf("%-26s %10s %10s %7s %9s %9s\n", "export", "export", "floor", "ratio", "calls",
                "minimum");

    LMWInitParam param{};
    param.DriverName = driver.Name().c_str();
    param.IniFilePath = driver.IniPath().c_str();
    param.WantedLangID = userLangID;

    LMWHANDLE made = nullptr;
    const Measured initializeExport{
        [&] {
            made = nullptr;
            return std::to_wstring(lmw.initialize(LMW_MODE_DRIVER, &param, &made));
        },
        [&] { lmw.unInitialize(made); }};
    // Set-up's platform calls: the add-on module named in the INI file loaded and its entries
    // resolved, the module list's INI value, the version test, the console-session entries,
    // and the wanted language looked up in the installed list.
    HMODULE loadedAddOn = nullptr;
    HMODULE loadedKernel = nullptr;
    HMODULE loadedSessions = nullptr;
    const Measured initializeFloor{
        [&] {
            const std::wstring addOnName = floor.IniValue(kDriverSection, L"QUPXDM0519");
            loadedAddOn = LoadLibraryW((driver.Folder() + addOnName).c_str());
            for (int ordinal : kOrdinals) {
                ResolveOrdinal<FARPROC>(loadedAddOn, ordinal);
            }
            floor.IniValue(kDriverSection, L"LMCModuleI");
            OSVERSIONINFOEXW wanted = {};
            wanted.dwOSVersionInfoSize = sizeof(wanted);
            wanted.dwMajorVersion = 5;
            wanted.dwMinorVersion = 1;
            ULONGLONG condition = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
            condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
            VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION, condition);
            loadedKernel = LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            Resolve<FARPROC>(loadedKernel, "WTSGetActiveConsoleSessionId");
            loadedSessions = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            Resolve<FARPROC>(loadedSessions, "WTSQueryUserToken");
            std::vector<WORD> list;
            WORD core = 0;
            floor.InstalledLanguages(list, core, false);
            const bool found = std::find(list.begin(), list.end(), userLangID) != list.end();
            return std::to_wstring(found && loadedAddOn != nullptr ? LMW_OK : LMW_E_FAIL);
        },
        [&] {
            FreeLibrary(loadedSessions);
            FreeLibrary(loadedKernel);
            FreeLibrary(loadedAddOn);
        }};
    Compare("LMWInitialize", addOn, rounds, initializeExport, initializeFloor);

    // The other exports ask an automatic instance, whose language follows the console user's.
    param.WantedLangID = LMW_LANGID_AUTO;
    LMWHANDLE handle = nullptr;
    if (lmw.initialize(LMW_MODE_DRIVER, &param, &handle) != LMW_OK) {
        Fail("the automatic instance cannot be made");
    }

    auto pathOf = [](int result, const wchar_t* path) {
        return result == LMW_OK ? std::wstring(path) : L"result " + std::to_wstring(result);
    };
    Compare("LMWGetLibraryPath", addOn, rounds,
            {[&] {
                 wchar_t path[MAX_PATH] = {};
                 DWORD size = MAX_PATH;
                 return pathOf(lmw.getLibraryPath(handle, kResources, L"UIResource", path, &size),
                               path);
             },
             nullptr},
            {[&] {
                 const std::wstring value = floor.IniValue(kResources, L"UIResource");
                 std::wstring path = driver.Folder() + value;
                 WORD core = 0;
                 const WORD current = floor.CurrentLanguage(core, true);
                 if (current != core) {
                     const size_t dot = value.find_last_of(L'.');
                     const std::wstring variant = driver.Folder() + value.substr(0, dot) + L"." +
                                                  Hex4(current) + value.substr(dot);
                     if (GetFileAttributesW(variant.c_str()) != INVALID_FILE_ATTRIBUTES) {
                         path = variant;
                     }
                 }
                 return path;
             },
             nullptr});

    Compare("LMWGetLibraryPath2", addOn, rounds,
            {[&] {
                 wchar_t path[MAX_PATH] = {};
                 DWORD size = MAX_PATH;
                 return pathOf(lmw.getLibraryPath2(handle, kResources, L"ResDll", path, &size),
                               path);
             },
             nullptr},
            {[&] {
                 const std::wstring key = L"ResDll:" + floor.StoredRegion();
                 return driver.Folder() + floor.IniValue(kResources, key.c_str());
             },
             nullptr});

    if (lmw.getInformation == nullptr) {
        Skip("LMWGetInformation(1, 5)", "the library does not export LMWGetInformation");
        Skip("LMWGetInformation(7)", "the library does not export LMWGetInformation");
    } else {
        Compare("LMWGetInformation(1, 5)", addOn, rounds,
                {[&] {
                     DWORD subKind = LMW_LANGVALUE_CURRENT;
                     WORD langID = 0;
                     DWORD size = sizeof(langID);
                     const int result = lmw.getInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind,
                                                           sizeof(subKind), &langID, &size);
                     return result == LMW_OK ? Hex4(langID) : L"result " + std::to_wstring(result);
                 },
                 nullptr},
                {[&] {
                     WORD core = 0;
                     return Hex4(floor.CurrentLanguage(core, false));
                 },
                 nullptr});
        Compare("LMWGetInformation(7)", addOn, rounds,
                {[&] {
                     wchar_t region[16] = {};
                     DWORD size = 16;
                     return pathOf(lmw.getInformation(handle, LMW_INFO_CURRENT_REGION, nullptr, 0,
                                                       region, &size),
                                   region);
                 },
                 nullptr},
                {[&] { return floor.StoredRegion(); }, nullptr});
    }
    lmw.unInitialize(handle);
}

}  // namespace

int main(int argc, char** argv) {
    const long languageCount = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 4;
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 2000;
    if (languageCount < 1 || languageCount > 4000 || rounds < 1) {
        std::fprintf(stderr, "usage: lmw_bench.exe [N (1 to 4000) [rounds]]\n");
        return 2;
    }
    HMODULE library = LoadLibraryW((ProgramFolder() + L"lmw.dll").c_str());
    if (library == nullptr) {
        Fail("lmw.dll does not load");
    }
    Exports lmw;
    lmw.initialize = Resolve<PFN_LMWInitialize>(library, "LMWInitialize");
    lmw.unInitialize = Resolve<PFN_LMWUnInitialize>(library, "LMWUnInitialize");
    lmw.getLibraryPath = Resolve<PFN_LMWGetLibraryPath>(library, "LMWGetLibraryPath");
    lmw.getLibraryPath2 = Resolve<PFN_LMWGetLibraryPath2>(library, "LMWGetLibraryPath2");
    lmw.getInformation = Resolve<PFN_LMWGetInformation>(library, "LMWGetInformation");
    if (!lmw.initialize || !lmw.unInitialize || !lmw.getLibraryPath || !lmw.getLibraryPath2) {
        Fail("lmw.dll lacks an export");
    }
    // Kept loaded, as a driver process keeps it: the library's own loading of it then costs
    // what the floor's costs.
    HMODULE wtsapi32 = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (wtsapi32 == nullptr) {
        Fail("wtsapi32.dll does not load");
    }
    const ConsoleUser user(wtsapi32);
    std::printf("lmw benchmark: console user's language %04x\n", static_cast<unsigned>(user.LangID()));
    for (bool storedList : {true, false}) {
        Run(lmw, user, static_cast<size_t>(languageCount), storedList, static_cast<int>(rounds));
    }
    FreeLibrary(wtsapi32);
    FreeLibrary(library);
    return 0;
}
