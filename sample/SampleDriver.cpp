// A sample printer driver's use of lmw.dll: it loads the library as a driver does, asks
// for its resource library and its region's manual in several languages, and prints what
// it gets. Its INI file, add-on module and resource libraries lie in the folder
// SampleDriver beside this program.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Uninstall.h"
#include "lmw.h"

namespace {

constexpr const wchar_t* kDriverName = L"LmwSampleDriver";
constexpr const wchar_t* kLanguageKey = L"Software\\QUELM\\PRINTER\\LmwSampleDriver\\Language";
constexpr const wchar_t* kDriverKey = L"Software\\QUELM\\PRINTER\\LmwSampleDriver";

class Library {
public:
    explicit Library(const std::wstring& path, DWORD flags = 0)
        : module_(LoadLibraryExW(path.c_str(), nullptr, flags)) {}
    ~Library() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HMODULE get() const { return module_; }
    template <typename Entry>
    Entry Resolve(const char* name) const {
        auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
        if (entry == nullptr) {
            throw std::runtime_error(std::string("lmw.dll has no export ") + name);
        }
        return entry;
    }

private:
    HMODULE module_;
};

void Print(const std::wstring& text) {
    const std::wstring line = text + L"\n";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &utf8[0], bytes,
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program(path);
    return program.substr(0, program.find_last_of(L"\\/") + 1);
}

std::wstring Hex(WORD value) {
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%04X", static_cast<unsigned>(value));
    return text;
}

// The languages as a registration of the driver's language modules leaves them in the
// registry: the core language and the installed list.
void RecordInstalledLanguages() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kLanguageKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot record the installed languages");
    }
    const DWORD core = 0x0409;
    const WORD installed[] = {0x0409, 0x0409, 0x0411, 0x0407};
    RegSetValueExW(key, L"CoreLang", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&core), sizeof(core));
    RegSetValueExW(key, L"InstalledLangIDs", 0, REG_BINARY, reinterpret_cast<const BYTE*>(installed),
                   sizeof(installed));
    RegCloseKey(key);
}

// The two-call protocol: ask for the size, then fetch into a buffer of that size.
template <typename Query>
std::wstring FetchPath(Query query, LMWHANDLE handle, const wchar_t* key) {
    DWORD size = 0;
    int result = query(handle, L"Resources", key, nullptr, &size);
    if (result != LMW_E_MOREDATA) {
        return L"(no path: " + std::to_wstring(result) + L")";
    }
    std::vector<wchar_t> buffer(size);
    result = query(handle, L"Resources", key, buffer.data(), &size);
    return result == LMW_OK ? std::wstring(buffer.data()) : L"(failed: " + std::to_wstring(result) + L")";
}

std::wstring Greeting(const std::wstring& resourceLibrary) {
    Library resources(resourceLibrary, LOAD_LIBRARY_AS_DATAFILE);
    wchar_t text[128] = {};
    if (resources.get() == nullptr || LoadStringW(resources.get(), 1, text, 128) == 0) {
        return L"(no greeting)";
    }
    return text;
}

int Run() {
    const std::wstring folder = ProgramFolder() + L"SampleDriver\\";
    const std::wstring iniPath = folder + L"Sample.ini";
    Library lmw(ProgramFolder() + L"lmw.dll");
    const auto initialize = lmw.Resolve<PFN_LMWInitialize>("LMWInitialize");
    const auto uninitialize = lmw.Resolve<PFN_LMWUnInitialize>("LMWUnInitialize");
    const auto getLibraryPath = lmw.Resolve<PFN_LMWGetLibraryPath>("LMWGetLibraryPath");
    const auto getLibraryPath2 = lmw.Resolve<PFN_LMWGetLibraryPath2>("LMWGetLibraryPath2");

    Print(L"Sample driver " + std::wstring(kDriverName) + L", INI file " + iniPath);
    RecordInstalledLanguages();
    Print(L"Installed languages: 0409 (core), 0411, 0407");

    struct Wanted {
        WORD language;
        const wchar_t* what;
    };
    const Wanted wanted[] = {
        {0x0409, L"English, the core language"},
        {0x0411, L"Japanese"},
        {0x0407, L"German"},
        {0x0C04, L"Chinese (Hong Kong), not installed"},
        {LMW_LANGID_AUTO, L"automatic: the console user's language"},
    };
    int failures = 0;
    for (const Wanted& w : wanted) {
        LMWInitParam param{};
        param.DriverName = kDriverName;
        param.IniFilePath = iniPath.c_str();
        param.WantedLangID = w.language;
        LMWHANDLE handle = nullptr;
        const int result = initialize(LMW_MODE_DRIVER, &param, &handle);
        Print(L"");
        Print(L"Wanted language " + Hex(w.language) + L" (" + w.what + L"): LMWInitialize gives " +
              std::to_wstring(result));
        if (result != LMW_OK) {
            ++failures;
            continue;
        }
        const std::wstring resource = FetchPath(getLibraryPath, handle, L"UIResource");
        Print(L"  resource library: " + resource);
        Print(L"  its greeting:     " + Greeting(resource));
        Print(L"  region's manual:  " + FetchPath(getLibraryPath2, handle, L"Manual"));
        uninitialize(handle);
    }
    failures += RunUninstall(lmw.get(), kDriverName, iniPath, Print);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kDriverKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kDriverKey);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample driver: %s\n", error.what());
        return 1;
    }
}
