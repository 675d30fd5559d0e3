// Times the library's read-only exports against their floor: the fewest platform calls that
// give the same answer, each INI value and registry value read once, through the same add-on
// module. Prints the ratio of the two and the add-on calls each makes.
//
//   lmw_bench.exe [N [rounds]]    N installed languages (default 4), rounds (default 2000)
//
// Each run covers a stored list of installed languages and, separately, none: the list is
// then enumerated from the N language keys.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDriver.h"
#include "BenchSupport.h"
#include "Comparison.h"
#include "Floor.h"
#include "lmw.h"

namespace {

using namespace lmwbench;

// Entry points that main resolves from lmw.dll; they stay valid while that library is loaded.
struct Exports {
    PFN_LMWInitialize initialize = nullptr;
    PFN_LMWUnInitialize unInitialize = nullptr;
    PFN_LMWGetLibraryPath getLibraryPath = nullptr;
    PFN_LMWGetLibraryPath2 getLibraryPath2 = nullptr;
    PFN_LMWGetInformation getInformation = nullptr;  // null while the library lacks it
};

// Builds one driver, compares each export on it and prints a table. The driver's folder and keys
// go when it leaves scope, so the instances made here must be released before that.
void Run(const Exports& lmw, const ConsoleUser& user, size_t languageCount, bool storedList,
         int rounds) {
    // The driver is built around this language, which makes it an installed one that the lookups
    // below can find.
    const WORD userLangID = user.LangID();
    BenchDriver driver(languageCount, storedList, userLangID);
    const Floor floor(driver, user);
    const AddOn& addOn = driver.Module();
    std::printf("\n%lu installed languages, %s, %d rounds, times in microseconds (median)\n",
                static_cast<unsigned long>(languageCount),
                storedList ? "stored list" : "no stored list (enumerated)", rounds);
    // The widths match the rows that Compare prints. "calls" counts the export's add-on calls and
    // "minimum" the floor's.
    std::printf("%-26s %10s %10s %7s %9s %9s\n", "export", "export", "floor", "ratio", "calls",
                "minimum");

    // Zeroing leaves the printer members null; they belong to mode 2, and mode 1 is used here.
    LMWInitParam param{};
    // The pointers borrow the driver's own strings, so param is good for as long as the driver
    // lives.
    param.DriverName = driver.Name().c_str();
    param.IniFilePath = driver.IniPath().c_str();
    param.WantedLangID = userLangID;

    LMWHANDLE made = nullptr;
    // Creating an instance is timed and releasing it is not. Both steps share the handle, so each
    // timed call needs its untimed one, or the instance stays alive. The answer is the result code
    // as text.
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
            // The driver already holds this module, so the load finds it mapped and adds a
            // reference, which the untimed step gives back.
            loadedAddOn = LoadLibraryW((driver.Folder() + addOnName).c_str());
            // The addresses are dropped, because the cost of looking them up is what counts here.
            for (int ordinal : kOrdinals) {
                ResolveOrdinal<FARPROC>(loadedAddOn, ordinal);
            }
            floor.IniValue(kDriverSection, L"LMCModuleI");
            // Asks for Windows version 5.1 or later. Each field needs its own comparison in the
            // condition mask. The outcome is not used, as the call is made for its cost.
            OSVERSIONINFOEXW wanted = {};
            wanted.dwOSVersionInfoSize = sizeof(wanted);
            wanted.dwMajorVersion = 5;
            wanted.dwMinorVersion = 1;
            ULONGLONG condition = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
            condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
            VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION, condition);
            // The flag limits the search to the system folder. The library is already in the
            // process, so this too adds a reference that is released later.
            loadedKernel = LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            Resolve<FARPROC>(loadedKernel, "WTSGetActiveConsoleSessionId");
            loadedSessions = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            Resolve<FARPROC>(loadedSessions, "WTSQueryUserToken");
            std::vector<WORD> list;
            WORD core = 0;
            // The core language is not needed for the lookup, so a stored list costs four add-on
            // calls: open, two queries and close. Enumerating N languages costs 5 + 4N, which is
            // 21 for four.
            floor.InstalledLanguages(list, core, false);
            const bool found = std::find(list.begin(), list.end(), userLangID) != list.end();
            // A successful set-up gives "1", the text that the export's LMW_OK becomes, so the
            // answers can match.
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
    // This one instance serves the comparisons below and is released at the end.
    LMWHANDLE handle = nullptr;
    if (lmw.initialize(LMW_MODE_DRIVER, &param, &handle) != LMW_OK) {
        Fail("the automatic instance cannot be made");
    }

    // A failed call becomes a text such as "result -1", which matches no floor path, so Compare
    // reports it instead of timing it.
    auto pathOf = [](int result, const wchar_t* path) {
        return result == LMW_OK ? std::wstring(path) : L"result " + std::to_wstring(result);
    };
    Compare("LMWGetLibraryPath", addOn, rounds,
            {[&] {
                 // The buffer and the size are set up in each call, because the export writes the
                 // length plus 1 back to the size.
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
                 // The core language is asked for too, since the next test compares the current
                 // language with it.
                 const WORD current = floor.CurrentLanguage(core, true);
                 if (current != core) {
                     // The language goes in before the last dot: for "Res.dll" and 0x0409 the dot
                     // is at 3, and "Res", ".", "0409" and ".dll" give "Res.0409.dll".
                     const size_t dot = value.find_last_of(L'.');
                     const std::wstring variant = driver.Folder() + value.substr(0, dot) + L"." +
                                                  Hex4(current) + value.substr(dot);
                     // The variant counts only if its file exists; otherwise the plain path stays,
                     // whose own existence is not tested.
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
                 // The stored region "J" gives the key "ResDll:J", whose value is ResJ.dll.
                 // Neither the plain key nor the file is looked up.
                 const std::wstring key = L"ResDll:" + floor.StoredRegion();
                 return driver.Folder() + floor.IniValue(kResources, key.c_str());
             },
             nullptr});

    // The skipped rows still name both comparisons, so the table shows what was not measured.
    if (lmw.getInformation == nullptr) {
        Skip("LMWGetInformation(1, 5)", "the library does not export LMWGetInformation");
        Skip("LMWGetInformation(7)", "the library does not export LMWGetInformation");
    } else {
        Compare("LMWGetInformation(1, 5)", addOn, rounds,
                {[&] {
                     // The export expects a DWORD sub-kind with a size of exactly 4. The answer is
                     // a WORD, so the output size here is in bytes.
                     DWORD subKind = LMW_LANGVALUE_CURRENT;
                     WORD langID = 0;
                     DWORD size = sizeof(langID);
                     const int result =
                         lmw.getInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind,
                                            sizeof(subKind), &langID, &size);
                     return result == LMW_OK ? Hex4(langID) : L"result " + std::to_wstring(result);
                 },
                 nullptr},
                {[&] {
                     WORD core = 0;
                     // The user's language is installed on this driver, so the core fallback is
                     // not reached and need not be read.
                     return Hex4(floor.CurrentLanguage(core, false));
                 },
                 nullptr});
        Compare("LMWGetInformation(7)", addOn, rounds,
                {[&] {
                     wchar_t region[16] = {};
                     // Counted in characters, unlike the byte size of the language value above.
                     DWORD size = 16;
                     return pathOf(lmw.getInformation(handle, LMW_INFO_CURRENT_REGION, nullptr, 0,
                                                       region, &size),
                                   region);
                 },
                 nullptr},
                {[&] { return floor.StoredRegion(); }, nullptr});
    }
    // Releasing the instance frees the modules it loaded, which has to happen before the driver's
    // destructor deletes the add-on file.
    lmw.unInitialize(handle);
}

}  // namespace

// Returns 2 for bad arguments, as Fail does for a failed set-up, and 0 otherwise. Answers that
// differ show in the printed output, not in the exit code.
int main(int argc, char** argv) {
    const long languageCount = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 4;
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 2000;
    // strtol gives 0 for text that is not a number, so such an argument ends here too. At least
    // one round is required because the median needs a sample.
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
    // LMWGetInformation is left out of the test on purpose: Run prints skipped rows when it is
    // missing.
    if (!lmw.initialize || !lmw.unInitialize || !lmw.getLibraryPath || !lmw.getLibraryPath2) {
        Fail("lmw.dll lacks an export");
    }
    // Kept loaded, as a driver process keeps it: the library's own loading of it then costs
    // what the floor's costs.
    HMODULE wtsapi32 = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (wtsapi32 == nullptr) {
        Fail("wtsapi32.dll does not load");
    }
    // Holds an entry of wtsapi32.dll, so that library has to stay loaded for as long as the user
    // is asked.
    const ConsoleUser user(wtsapi32);
    std::printf("lmw benchmark: console user's language %04x\n",
                static_cast<unsigned>(user.LangID()));
    // Each pass builds and removes its own driver, so the enumerated run does not see the stored
    // list of the first.
    for (bool storedList : {true, false}) {
        Run(lmw, user, static_cast<size_t>(languageCount), storedList, static_cast<int>(rounds));
    }
    // Both libraries are released after the last Run, when no instance or resolved entry is used
    // any more.
    FreeLibrary(wtsapi32);
    FreeLibrary(library);
    return 0;
}
