// A sample printer driver's use of lmw.dll: it loads the library as a driver does,
// registers its language modules, asks for its resource library and its region's manual in
// several languages, changes the user's language, removes the registration, and prints
// what it gets. Its INI file, add-on module and resource libraries lie in the folder
// SampleDriver beside this program.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleStages.h"
#include "lmw.h"

namespace sample {

void Print(const std::wstring& text) {
    const std::wstring line = text + L"\n";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), &utf8[0], bytes,
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::wstring Hex(WORD value) {
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%04X", static_cast<unsigned>(value));
    return text;
}

namespace {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program(path);
    return program.substr(0, program.find_last_of(L"\\/") + 1);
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

}  // namespace

DriverHandle::DriverHandle(const Library& lmw, const std::wstring& iniPath, WORD wantedLanguage)
    : uninitialize_(lmw.Resolve<PFN_LMWUnInitialize>("LMWUnInitialize")),
      getLibraryPath_(lmw.Resolve<PFN_LMWGetLibraryPath>("LMWGetLibraryPath")) {
    LMWInitParam param{};
    param.DriverName = kDriverName;
    param.IniFilePath = iniPath.c_str();
    param.WantedLangID = wantedLanguage;
    result_ = lmw.Resolve<PFN_LMWInitialize>("LMWInitialize")(LMW_MODE_DRIVER, &param, &handle_);
}

DriverHandle::~DriverHandle() {
    if (handle_ != nullptr) {
        uninitialize_(handle_);
    }
}

std::wstring DriverHandle::ResourceLibrary() const {
    return FetchPath(getLibraryPath_, handle_, L"UIResource");
}

namespace {

// For several wanted languages: the resource library the driver gets, its greeting, and
// the manual for the current region.
int ShowLibraryPaths(const Library& lmw, const std::wstring& iniPath) {
    const auto getLibraryPath2 = lmw.Resolve<PFN_LMWGetLibraryPath2>("LMWGetLibraryPath2");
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
        const DriverHandle handle(lmw, iniPath, w.language);
        Print(L"");
        Print(L"Wanted language " + Hex(w.language) + L" (" + w.what + L"): LMWInitialize gives " +
              std::to_wstring(handle.Result()));
        if (handle.Result() != LMW_OK) {
            ++failures;
            continue;
        }
        const std::wstring resource = handle.ResourceLibrary();
        Print(L"  resource library: " + resource);
        Print(L"  its greeting:     " + Greeting(resource));
        Print(L"  region's manual:  " + FetchPath(getLibraryPath2, handle.get(), L"Manual"));
    }
    return failures;
}

int Run() {
    const std::wstring folder = ProgramFolder() + L"SampleDriver\\";
    const std::wstring iniPath = folder + L"Sample.ini";
    int failures = 0;
    {
        const Library lmw(ProgramFolder() + L"lmw.dll");
        Print(L"Sample driver " + std::wstring(kDriverName) + L", INI file " + iniPath);
        failures += RegisterLanguages(lmw, iniPath);
        failures += ShowLibraryPaths(lmw, iniPath);
        failures += ChangeLanguage(lmw, iniPath);
        failures += DestroyLanguages(lmw, iniPath);
    }
    // What the library leaves by design (the user keys) goes too, so every run starts anew.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kDriverKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kDriverKey);
    return failures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace sample

int main() {
    try {
        return sample::Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample driver: %s\n", error.what());
        return 1;
    }
}
