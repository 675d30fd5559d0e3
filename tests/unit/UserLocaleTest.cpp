#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WinlogonUser.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"

namespace {

// A hive of a user that does not exist, under HKEY_USERS, removed again at the end.
class UserHive : public testing::Test {
protected:
    ~UserHive() override {
        RegDeleteTreeW(HKEY_USERS, sid.c_str());
        RegDeleteKeyW(HKEY_USERS, sid.c_str());
    }

    void SetLocale(DWORD type, const std::vector<BYTE>& data) const {
        const std::wstring path = sid + L"\\Control Panel\\International";
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_USERS, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                                 nullptr, &key, nullptr));
        RegSetValueExW(key, L"Locale", 0, type, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(key);
    }

    std::wstring sid = L"S-1-5-21-" + lmwtest::UniqueTestName();
};

std::vector<BYTE> Utf16(const char* text, bool terminated = true) {
    std::vector<BYTE> bytes;
    for (; *text != '\0'; ++text) {
        bytes.push_back(static_cast<BYTE>(*text));
        bytes.push_back(0);
    }
    if (terminated) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

struct LocaleCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    WORD expected;
};

class UserLocale : public UserHive, public testing::WithParamInterface<LocaleCase> {};

TEST_P(UserLocale, IsReadAsHexadecimalLowSixteenBits) {
    const LocaleCase& c = GetParam();
    SetLocale(c.type, c.data);
    WORD langID = 0xBEEF;
    EXPECT_EQ(LMW_OK, lmw::GetUserLocaleFromProfile(sid.c_str(), &langID));
    EXPECT_EQ(c.expected, langID);
}

std::vector<BYTE> OddByteCount() {
    std::vector<BYTE> data = Utf16("0409", false);
    data.push_back('F');
    return data;
}

INSTANTIATE_TEST_SUITE_P(Cases, UserLocale, testing::Values(
    LocaleCase{"English", REG_SZ, Utf16("00000409"), 0x0409},
    LocaleCase{"SortOrderBitsDropped", REG_SZ, Utf16("00010407"), 0x0407},
    LocaleCase{"NotHexadecimalGivesZero", REG_SZ, Utf16("Japanese"), 0},
    LocaleCase{"ReadingStopsAtTheFirstOtherCharacter", REG_SZ, Utf16("0411 x"), 0x0411},
    LocaleCase{"BinaryWithoutTerminator", REG_BINARY, Utf16("00000411", false), 0x0411},
    LocaleCase{"OddByteCountEndsOnTheHalfCharacter", REG_BINARY, OddByteCount(), 0x409F}),
    lmwtest::CaseName());

TEST_F(UserHive, AnEmptyLocaleFails) {
    SetLocale(REG_SZ, {});
    WORD langID = 0xBEEF;
    EXPECT_EQ(LMW_E_FAIL, lmw::GetUserLocaleFromProfile(sid.c_str(), &langID));
    EXPECT_EQ(0xBEEF, langID);
}

TEST_F(UserHive, AMissingHiveValueOrIdentifierFails) {
    WORD langID = 0xBEEF;
    EXPECT_EQ(LMW_E_FAIL, lmw::GetUserLocaleFromProfile(sid.c_str(), &langID));
    HKEY key = nullptr;
    const std::wstring path = sid + L"\\Control Panel\\International";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_USERS, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                             nullptr, &key, nullptr));
    RegCloseKey(key);
    EXPECT_EQ(LMW_E_FAIL, lmw::GetUserLocaleFromProfile(sid.c_str(), &langID));
    EXPECT_EQ(LMW_E_FAIL, lmw::GetUserLocaleFromProfile(nullptr, &langID));
    EXPECT_EQ(0xBEEF, langID);
}

}  // namespace
