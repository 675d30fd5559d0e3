// A driver whose language modules can be registered: an INI file that lists two modules
// with their definitions beside them, an initialised instance and a console user.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModulesDefinitionText.h"
#include "core/CLMWrapper.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"
#include "support/TestRegistry.h"
#include "support/UserIdentity.h"

namespace lmwtest {

constexpr wchar_t kRegistrationUser[] = L"reguser";

// A section for one language as a driver ships it: its identifier, a name and ink data.
inline std::string LanguageSection(const std::string& hex, const std::string& extra = "") {
    return "<Section Name=\"" + hex + "\"><LangID>" + hex + "</LangID><Name>Lang " + hex +
           "</Name><Section Name=\"InkInfo\"><Black>BK</Black></Section>" + extra + "</Section>";
}

inline std::vector<BYTE> DwordBytes(DWORD value) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(bytes, bytes + sizeof(value));
}

inline std::vector<BYTE> TextBytes(const std::wstring& text) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

inline std::vector<BYTE> LangIDBytes(std::initializer_list<WORD> ids) {
    std::vector<BYTE> bytes;
    for (WORD id : ids) {
        bytes.push_back(static_cast<BYTE>(id & 0xFF));
        bytes.push_back(static_cast<BYTE>(id >> 8));
    }
    return bytes;
}

class RegistrationTest : public testing::Test {
protected:
    explicit RegistrationTest(const std::wstring& addOnFixture = L"RegAddOn.dll")
        : driver(addOnFixture) {
        driver.SetDriverIni(L"LMCModuleI", L"Lang.0411.LMC,Lang.0407.LMC");
        driver.SetDriverIni(L"LMCLangIDI", L"0409");
        WriteDefinition(L"Lang.0411.xml", LanguageSection("0411"));
        WriteDefinition(L"Lang.0407.xml", LanguageSection("0407"));
    }

    void WriteDefinition(const std::wstring& name, const std::string& content) const {
        WriteTextFile(driver.Folder() + name, Definition(content));
    }

    // An instance as LMWInitialize leaves it, in mode 1 without a wanted language.
    std::unique_ptr<CLMWrapper> NewInstance() const {
        auto created = std::make_unique<CLMWrapper>();
        LMWInitParam param = driver.InitParam();
        if (created->InitializeMode1(&param) != LMW_OK) {
            throw std::runtime_error("the test driver does not initialise");
        }
        return created;
    }

    std::wstring LanguagePath(const std::wstring& subKey = L"") const {
        return subKey.empty() ? driver.LanguageKeyPath() : driver.LanguageKeyPath() + L"\\" + subKey;
    }
    std::wstring UserKeyPath(const std::wstring& user = kRegistrationUser) const {
        return driver.DriverKeyPath() + L"\\UserProfile\\" + user;
    }

    // The value's type and bytes; REG_NONE and no bytes when it is absent.
    StoredValue Stored(const std::wstring& path, const wchar_t* name) const {
        StoredValue value;
        if (!ReadValue(path, name, value)) {
            return StoredValue{};
        }
        return value;
    }
    std::vector<BYTE> StoredDword(const std::wstring& path, const wchar_t* name) const {
        const StoredValue value = Stored(path, name);
        return value.type == REG_DWORD ? value.data : std::vector<BYTE>{};
    }

    // Registry calls through the add-on module that change something.
    long WritingCalls() const {
        return driver.AddOnCalls(2) + driver.AddOnCalls(6) + driver.AddOnCalls(13) +
               driver.AddOnCalls(15);
    }

    ScopedUserName userName{kRegistrationUser};
    TestDriver driver;
};

}  // namespace lmwtest
