// These tests run in a program that Wine tells version 5.0, where the console user is the
// Winlogon alternate default user. They share the Winlogon values, so they run one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "platform/SystemKey.h"
#include "platform/WindowsVersion.h"
#include "platform/WinlogonUser.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

constexpr wchar_t kWinlogon[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
// The account that stands for the Winlogon user: it resolves under Wine and, unlike the
// process's own user, has a hive that no Wine process rewrites when it starts.
constexpr wchar_t kServiceDomain[] = L"NT AUTHORITY";
constexpr wchar_t kServiceUser[] = L"LOCAL SERVICE";
constexpr wchar_t kServiceHive[] = L"S-1-5-19";

std::vector<BYTE> Utf16(const std::wstring& text, bool terminated) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
}

class OlderSystem : public testing::Test {
protected:
    OlderSystem() {
        lmw::SystemKey existing;
        hadServiceHive = existing.Open(HKEY_USERS, kServiceHive) == ERROR_SUCCESS;
    }
    ~OlderSystem() override {
        lmw::SystemKey winlogon;
        if (winlogon.Open(HKEY_LOCAL_MACHINE, kWinlogon, KEY_SET_VALUE) == ERROR_SUCCESS) {
            RegDeleteValueW(winlogon.get(), L"AltDefaultUserName");
            RegDeleteValueW(winlogon.get(), L"AltDefaultDomainName");
        }
        if (!hadServiceHive) {
            RegDeleteTreeW(HKEY_USERS, kServiceHive);
            RegDeleteKeyW(HKEY_USERS, kServiceHive);
        }
    }

    void SetWinlogon(const wchar_t* name, DWORD type, const std::vector<BYTE>& data) const {
        lmwtest::SetValue(kWinlogon, name, type, data.data(), static_cast<DWORD>(data.size()));
    }
    void SetWinlogonUser(const std::wstring& domain, const std::wstring& user) const {
        SetWinlogon(L"AltDefaultDomainName", REG_SZ, Utf16(domain, true));
        SetWinlogon(L"AltDefaultUserName", REG_SZ, Utf16(user, true));
    }
    void SetServiceLocale(const std::wstring& locale) const {
        const std::wstring path = std::wstring(kServiceHive) + L"\\Control Panel\\International";
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_USERS, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                                 nullptr, &key, nullptr));
        const std::vector<BYTE> data = Utf16(locale, true);
        RegSetValueExW(key, L"Locale", 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(key);
    }
    std::wstring UserKeyPath(const std::wstring& name) const {
        return driver.DriverKeyPath() + L"\\UserProfile\\" + name;
    }

    bool hadServiceHive = false;
    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();  // no session wrapper
};

TEST_F(OlderSystem, RunsBelowVersion5_1) {
    EXPECT_FALSE(lmw::IsWindowsXPOrGreater());
}

TEST_F(OlderSystem, TheKeyPathIsNamedAfterTheWinlogonUser) {
    SetWinlogon(L"AltDefaultUserName", REG_SZ, Utf16(L"winlogonuser", true));
    std::wstring path;
    EXPECT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(UserKeyPath(L"winlogonuser"), path);
}

struct StoredNameCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    const wchar_t* expectedName;  // null: the key path fails with -1
};

class OlderSystemStoredName : public OlderSystem,
                              public testing::WithParamInterface<StoredNameCase> {};

TEST_P(OlderSystemStoredName, NamesTheKeyOnlyWhenItFitsTerminated) {
    const StoredNameCase& c = GetParam();
    SetWinlogon(L"AltDefaultUserName", c.type, c.data);
    std::wstring path = L"kept";
    if (c.expectedName == nullptr) {
        EXPECT_EQ(LMW_E_FAIL, instance->GetUserProfileKeyPath(path));
        EXPECT_EQ(L"kept", path);
    } else {
        EXPECT_EQ(LMW_OK, instance->GetUserProfileKeyPath(path));
        EXPECT_EQ(UserKeyPath(c.expectedName), path);
    }
}

const std::wstring k256(256, L'u');
const std::wstring k257(257, L'u');

std::vector<BYTE> OddBytes() {
    std::vector<BYTE> data = Utf16(L"ab", false);
    data.push_back('c');
    return data;
}

INSTANTIATE_TEST_SUITE_P(Cases, OlderSystemStoredName, testing::Values(
    StoredNameCase{"BinaryWithoutTerminator", REG_BINARY, Utf16(L"binuser", false), L"binuser"},
    StoredNameCase{"OddByteCount", REG_BINARY, OddBytes(), L"abc"},
    StoredNameCase{"StringWithoutTerminator", REG_SZ, Utf16(L"bare", false), L"bare"},
    StoredNameCase{"TextEndsAtTheFirstNull", REG_MULTI_SZ, Utf16(std::wstring(L"one\0two", 7), true), L"one"},
    StoredNameCase{"TwoHundredFiftySix", REG_SZ, Utf16(k256, true), k256.c_str()},
    StoredNameCase{"TwoHundredFiftySixUnterminated", REG_BINARY, Utf16(k256, false), k256.c_str()},
    StoredNameCase{"TwoHundredFiftySeven", REG_SZ, Utf16(k257, true), nullptr},
    StoredNameCase{"FillsTheBufferWithoutTerminator", REG_BINARY, Utf16(k257, false), nullptr},
    StoredNameCase{"EmptyName", REG_SZ, Utf16(L"", true), nullptr},
    StoredNameCase{"EmptyValue", REG_BINARY, {}, nullptr}),
    lmwtest::CaseName());

// An empty name would make the user-profile key itself the user's key.
TEST_F(OlderSystem, AChangeForAnEmptyWinlogonUserWritesNothing) {
    SetWinlogon(L"AltDefaultUserName", REG_SZ, Utf16(L"", true));
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_E_FAIL, instance->ChangeLanguage(LMW_LANGID_AUTO));
    EXPECT_EQ(0, driver.AddOnCalls(2) + driver.AddOnCalls(15));
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath() + L"\\UserProfile"));
    SetWinlogon(L"AltDefaultUserName", REG_SZ, Utf16(L"winlogonuser", true));
    EXPECT_EQ(LMW_OK, instance->ChangeLanguage(LMW_LANGID_AUTO));
    EXPECT_TRUE(lmwtest::ValueExists(UserKeyPath(L"winlogonuser"), L"SelectLang"));
}

TEST_F(OlderSystem, NoWinlogonUserFailsTheKeyPath) {
    std::wstring path = L"kept";
    EXPECT_EQ(LMW_E_FAIL, instance->GetUserProfileKeyPath(path));
    EXPECT_EQ(L"kept", path);
}

TEST_F(OlderSystem, TheDefaultLanguageIsTheLocaleInTheWinlogonUsersHive) {
    SetWinlogonUser(kServiceDomain, kServiceUser);
    SetServiceLocale(L"00000411");
    WORD langID = 0;
    EXPECT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(0x0411, langID);
    SetServiceLocale(L"00010407");
    EXPECT_EQ(LMW_OK, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(0x0407, langID);
}

struct LanguagePathCase {
    const char* what;
    const wchar_t* domain;  // null: no value
    const wchar_t* user;    // null: no value
    const wchar_t* locale;  // null: no value
};

class OlderSystemLanguagePath : public OlderSystem,
                                public testing::WithParamInterface<LanguagePathCase> {};

TEST_P(OlderSystemLanguagePath, FailsAndWritesNothing) {
    const LanguagePathCase& c = GetParam();
    if (c.domain != nullptr) {
        SetWinlogon(L"AltDefaultDomainName", REG_SZ, Utf16(c.domain, true));
    }
    if (c.user != nullptr) {
        SetWinlogon(L"AltDefaultUserName", REG_SZ, Utf16(c.user, true));
    }
    if (c.locale != nullptr) {
        SetServiceLocale(c.locale);
    }
    WORD langID = 0xBEEF;
    EXPECT_EQ(LMW_E_FAIL, instance->GetUserDefaultLangID(&langID));
    EXPECT_EQ(0xBEEF, langID);
}

const std::wstring k260(260, L'u');

INSTANTIATE_TEST_SUITE_P(Cases, OlderSystemLanguagePath, testing::Values(
    LanguagePathCase{"NoUser", kServiceDomain, nullptr, L"00000411"},
    LanguagePathCase{"NoDomain", nullptr, kServiceUser, L"00000411"},
    LanguagePathCase{"UnknownAccount", kServiceDomain, L"lmw no such user", L"00000411"},
    LanguagePathCase{"UserNameOf260", kServiceDomain, k260.c_str(), L"00000411"},
    LanguagePathCase{"NoLocale", kServiceDomain, kServiceUser, nullptr}),
    lmwtest::CaseName());

TEST_F(OlderSystem, TheReadersRefuseANullBuffer) {
    SetWinlogonUser(kServiceDomain, kServiceUser);
    EXPECT_EQ(LMW_E_FAIL, lmw::GetWinlogonUserName(nullptr, 257));
    EXPECT_EQ(LMW_E_FAIL, lmw::GetWinlogonDomainName(nullptr));
    wchar_t domain[lmw::kWinlogonDomainCapacity] = {};
    EXPECT_EQ(LMW_OK, lmw::GetWinlogonDomainName(domain));
    EXPECT_STREQ(kServiceDomain, domain);
}

}  // namespace
