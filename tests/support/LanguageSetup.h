// The registered languages of a test driver, written as registration and the language change
// leave them, and an instance that asks the console user through the system's sessions.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/TestDriver.h"

namespace lmwtest {

class LanguageSetup {
public:
    explicit LanguageSetup(const TestDriver& driver) : driver_(driver) {}

    void SetCoreLang(DWORD langID) const;
    void SetInstallDefaultLang(DWORD langID) const;
    void StoreInstalledLangIDs(const std::vector<WORD>& langIDs) const;
    void StoreInstalledLangIDBytes(const std::vector<BYTE>& bytes) const;
    // A language key named `name` holding `langID`; its path.
    std::wstring AddLanguageKey(const std::wstring& name, DWORD langID) const;
    // One language key per identifier, named so that they enumerate in the order given.
    void AddLanguageKeys(const std::vector<WORD>& langIDs) const;
    void SetSelectLang(const std::wstring& userName, DWORD langID) const;
    void CreateUserKey(const std::wstring& userName) const;

private:
    const TestDriver& driver_;
};

// An instance of the driver with the system's console-session entries loaded.
std::unique_ptr<CLMWrapper> MakeInstanceWithSessions(const TestDriver& driver);

}  // namespace lmwtest
