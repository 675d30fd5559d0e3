#include "support/LanguageSetup.h"

#include <stdexcept>

#include "platform/BoundedText.h"
#include "support/TestRegistry.h"

namespace lmwtest {

void LanguageSetup::SetCoreLang(DWORD langID) const {
    SetDword(driver_.LanguageKeyPath(), L"CoreLang", langID);
}

void LanguageSetup::SetInstallDefaultLang(DWORD langID) const {
    SetDword(driver_.LanguageKeyPath(), L"InstallDefaultLang", langID);
}

void LanguageSetup::StoreInstalledLangIDs(const std::vector<WORD>& langIDs) const {
    SetLangIds(driver_.LanguageKeyPath(), L"InstalledLangIDs", langIDs);
}

void LanguageSetup::StoreInstalledLangIDBytes(const std::vector<BYTE>& bytes) const {
    SetValue(driver_.LanguageKeyPath(), L"InstalledLangIDs", REG_BINARY, bytes.data(),
             static_cast<DWORD>(bytes.size()));
}

std::wstring LanguageSetup::AddLanguageKey(const std::wstring& name, DWORD langID) const {
    const std::wstring path = driver_.LanguageKeyPath() + L"\\" + name;
    SetDword(path, L"LangID", langID);
    return path;
}

void LanguageSetup::AddLanguageKeys(const std::vector<WORD>& langIDs) const {
    for (size_t index = 0; index < langIDs.size(); ++index) {
        AddLanguageKey(L"L" + lmw::HexDigits(static_cast<unsigned long>(index), 2) + L"_" +
                           lmw::HexDigits(langIDs[index], 4),
                       langIDs[index]);
    }
}

void LanguageSetup::SetSelectLang(const std::wstring& userName, DWORD langID) const {
    SetDword(driver_.DriverKeyPath() + L"\\UserProfile\\" + userName, L"SelectLang", langID);
}

void LanguageSetup::CreateUserKey(const std::wstring& userName) const {
    CreateKey(driver_.DriverKeyPath() + L"\\UserProfile\\" + userName);
}

std::unique_ptr<CLMWrapper> MakeInstanceWithSessions(const TestDriver& driver) {
    auto instance = driver.MakeInstance();
    instance->TSAPI = std::make_unique<TSAPIWrapper>();
    if (FAILED(instance->TSAPI->Load())) {
        throw std::runtime_error("the console-session entries do not load");
    }
    return instance;
}

}  // namespace lmwtest
