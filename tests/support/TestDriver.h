// One test's driver: its own name, folder, INI file and add-on module, and its registry
// key, all removed when the test ends, so tests run in parallel and in any order.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "core/CLMWrapper.h"
#include "support/TestFiles.h"

namespace lmwtest {

constexpr const wchar_t* kDriverSection = L"User Mode Printer Driver Information";

class TestDriver {
public:
    // Copies the add-on fixture into the driver's folder and names it in the INI file.
    explicit TestDriver(const std::wstring& addOnFixture = L"RegAddOn.dll");
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    const std::wstring& Name() const { return name_; }
    const std::wstring& Folder() const { return folder_.Path(); }
    const std::wstring& IniPath() const { return iniPath_; }

    void SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;
    void SetDriverIni(const wchar_t* key, const wchar_t* value) const {
        SetIni(kDriverSection, key, value);
    }

    // The smallest driver that registers two languages: the core language English, from
    // the INI file, and one module defining Japanese.
    void DefineJapaneseModule() const;

    std::wstring DriverKeyPath() const;
    std::wstring LanguageKeyPath() const { return DriverKeyPath() + L"\\Language"; }

    // The record a driver passes to LMWInitialize: this driver's names, no wanted
    // language, a printer name for mode 2. Its strings live as long as the driver.
    LMWInitParam InitParam() const;

    // An instance with this driver's names and its add-on module loaded, as set-up
    // leaves it for the operations.
    std::unique_ptr<CLMWrapper> MakeInstance() const;

    // Calls of one ordinal of the add-on module copy that the instances loaded.
    long AddOnCalls(int ordinal) const;
    void ResetAddOnCalls() const;

private:
    std::wstring name_;
    TestFolder folder_;
    std::wstring iniPath_;
    std::wstring addOnPath_;
};

}  // namespace lmwtest
