// What the sample driver's stages share: its names, the library loaded as a driver loads
// it, and the printing of what the library answers. Each stage prints what it does and
// returns the number of answers that were not what a driver expects.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "lmw.h"

namespace sample {

constexpr const wchar_t* kDriverName = L"LmwSampleDriver";
constexpr const wchar_t* kDriverKey = L"Software\\QUELM\\PRINTER\\LmwSampleDriver";
constexpr const wchar_t* kLanguageKey = L"Software\\QUELM\\PRINTER\\LmwSampleDriver\\Language";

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

void Print(const std::wstring& text);
std::wstring Hex(WORD value);

// A handle of the driver in mode 1, uninitialised again when it goes out of scope.
class DriverHandle {
public:
    DriverHandle(const Library& lmw, const std::wstring& iniPath, WORD wantedLanguage);
    ~DriverHandle();
    DriverHandle(const DriverHandle&) = delete;
    DriverHandle& operator=(const DriverHandle&) = delete;

    int Result() const { return result_; }
    LMWHANDLE get() const { return handle_; }
    // The resource library that the handle's language gives, as LMWGetLibraryPath answers.
    std::wstring ResourceLibrary() const;

private:
    PFN_LMWUnInitialize uninitialize_;
    PFN_LMWGetLibraryPath getLibraryPath_;
    LMWHANDLE handle_ = nullptr;
    int result_;
};

// Registration of the language modules that the INI file lists, and a second call that
// finds them registered.
int RegisterLanguages(const Library& lmw, const std::wstring& iniPath);
// The console user's choice: a handle made before it keeps its language, a new one follows.
int ChangeLanguage(const Library& lmw, const std::wstring& iniPath);
// Removal of the registered languages and of every user's choice.
int DestroyLanguages(const Library& lmw, const std::wstring& iniPath);

}  // namespace sample
