// Ownership of a loaded library: one FreeLibrary for every successful load.
#pragma once

#include <windows.h>

namespace lmw {

class LoadedModule {
public:
    LoadedModule() = default;
    explicit LoadedModule(HMODULE module) : module_(module) {}
    ~LoadedModule() { reset(); }

    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    LoadedModule(LoadedModule&& other) noexcept : module_(other.module_) { other.module_ = nullptr; }
    LoadedModule& operator=(LoadedModule&& other) noexcept {
        if (this != &other) {
            reset(other.module_);
            other.module_ = nullptr;
        }
        return *this;
    }

    void reset(HMODULE module = nullptr) {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
        module_ = module;
    }

    HMODULE get() const { return module_; }
    explicit operator bool() const { return module_ != nullptr; }

    // Typed look-ups; null when the module does not export the entry.
    template <typename Entry>
    Entry Resolve(const char* name) const {
        return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    template <typename Entry>
    Entry Resolve(WORD ordinal) const {
        return Resolve<Entry>(MAKEINTRESOURCEA(ordinal));
    }

private:
    HMODULE module_ = nullptr;
};

// Loads a DLL of the system folder only, so that no file of that name elsewhere (beside
// the host program, say) is ever taken in its place.
LoadedModule LoadSystemModule(const wchar_t* fileName);

// Loads the driver DLL that [User Mode Printer Driver Information] `iniKey` of the INI
// file names, relative to the INI file's folder. E_FAIL when the key is missing, the INI
// path cannot be split or is not fully qualified (the DLL search order would then pick
// the code), or the DLL does not load; E_UNEXPECTED when building the path throws.
HRESULT LoadModuleNamedInIni(const wchar_t* iniPath, const wchar_t* iniKey, LoadedModule& module);

}  // namespace lmw
