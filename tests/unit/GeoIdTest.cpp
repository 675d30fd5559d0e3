// The user's geographic identifier and its fall-back on the locale's country code.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <sstream>
#include <string>

#include "core/GeoId.h"
#include "unit/InformationFixture.h"

namespace {

// The pairs as the table's definition lists them: country code, then identifier.
constexpr const char* kListedPairs =
    "1 244, 2 39, 7 203, 20 67, 27 209, 30 98, 31 176, 32 21, 33 84, 34 217, 36 109, 39 118, "
    "40 200, 41 223, 43 14, 44 242, 45 61, 46 221, 47 177, 48 191, 49 94, 51 187, 52 166, "
    "54 11, 55 32, 56 46, 57 51, 58 249, 60 167, 61 12, 62 111, 63 201, 64 183, 65 215, "
    "81 122, 82 134, 84 251, 86 45, 90 235, 91 113, 92 190, 212 159, 213 4, 216 234, 218 148, "
    "254 129, 263 264, 298 81, 351 193, 352 147, 353 68, 354 110, 355 6, 358 77, 359 35, "
    "370 141, 371 140, 372 70, 374 7, 375 29, 380 241, 381 269, 385 108, 386 212, 389 19618, "
    "420 75, 421 143, 501 24, 502 99, 503 72, 504 106, 505 182, 506 54, 507 192, 591 26, "
    "593 66, 595 185, 598 246, 673 37, 852 104, 853 151, 874 227, 886 237, 960 165, 961 139, "
    "962 126, 963 222, 964 121, 965 136, 966 205, 967 261, 968 164, 971 224, 972 117, 973 17, "
    "974 197, 976 154, 981 116, 994 5, 995 88, 996 130";

TEST(CountryGeoIdTable, HoldsExactlyTheListedPairsInAscendingOrder) {
    std::istringstream list(kListedPairs);
    std::vector<std::pair<int, int>> listed;
    int code = 0;
    int geoId = 0;
    char comma = 0;
    while (list >> code >> geoId) {
        listed.emplace_back(code, geoId);
        list >> comma;
    }
    ASSERT_EQ(101u, listed.size());
    ASSERT_EQ(listed.size(), lmw::CountryGeoIdTableSize);
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].first, lmw::CountryGeoIdTable[i].countryCode) << i;
        EXPECT_EQ(listed[i].second, lmw::CountryGeoIdTable[i].geoId) << i;
        if (i > 0) {
            EXPECT_LT(lmw::CountryGeoIdTable[i - 1].countryCode, lmw::CountryGeoIdTable[i].countryCode);
        }
    }
    EXPECT_EQ(0, lmw::CountryGeoIdTable[listed.size()].countryCode);
    EXPECT_EQ(0, lmw::CountryGeoIdTable[listed.size()].geoId);
}

// A user value under HKEY_CURRENT_USER, put back as it was when the object goes.
class UserValue {
public:
    UserValue(const wchar_t* keyPath, const wchar_t* name) : keyPath_(keyPath), name_(name) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            wchar_t saved[64] = {};
            DWORD size = sizeof(saved) - sizeof(wchar_t);
            had_ = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                                    &size) == ERROR_SUCCESS;
            saved_ = saved;
            RegCloseKey(key);
        }
    }
    ~UserValue() {
        if (had_) {
            Set(saved_.c_str());
        }
    }
    UserValue(const UserValue&) = delete;
    UserValue& operator=(const UserValue&) = delete;

    void Set(const wchar_t* text) const {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath_, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr) == ERROR_SUCCESS) {
            RegSetValueExW(key, name_, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
    }

private:
    const wchar_t* keyPath_;
    const wchar_t* name_;
    bool had_ = false;
    std::wstring saved_;
};

// The system's identifier is read from the user's Nation value on every call; "-1" makes
// it fail. The locale's country code is the user's iCountry value, which a process reads
// once, at its first locale query, and which Wine rewrites whenever a process of the prefix
// starts in another locale; each test therefore sets it before anything asks for it, so
// each must run in a process of its own, as CTest runs them. The program's tests take
// turns, and both values are put back.
class WithoutSystemGeoId : public lmwtest::InformationTest {
protected:
    static constexpr const wchar_t* kGeoKey = L"Control Panel\\International\\Geo";

    virtual const wchar_t* CountryCode() const = 0;
    UserValue country_{L"Control Panel\\International", L"iCountry"};

    void SetUp() override {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kGeoKey, 0, nullptr, 0,
                                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr));
        wchar_t saved[32] = {};
        DWORD size = sizeof(saved) - sizeof(wchar_t);
        hadNation_ = RegQueryValueExW(key, L"Nation", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(saved), &size) == ERROR_SUCCESS;
        savedNation_ = saved;
        SetNation(key, L"-1");
        RegCloseKey(key);
        country_.Set(CountryCode());
        lmwtest::InformationTest::SetUp();
    }
    void TearDown() override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kGeoKey, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
            if (hadNation_) {
                SetNation(key, savedNation_.c_str());
            } else {
                RegDeleteValueW(key, L"Nation");
            }
            RegCloseKey(key);
        }
    }
    static void SetNation(HKEY key, const wchar_t* text) {
        RegSetValueExW(key, L"Nation", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

private:
    bool hadNation_ = false;
    std::wstring savedNation_;
};

class CountryCodeGb : public WithoutSystemGeoId {
    const wchar_t* CountryCode() const override { return L"44"; }
};

TEST_F(CountryCodeGb, GivesTheTablesIdentifier) {
    EXPECT_EQ(242, GetGeoIdFromCountryCode());
    int geoId = 0;
    EXPECT_EQ(1, GetUserNationGeoId(&geoId));
    EXPECT_EQ(242, geoId);
}

TEST_F(CountryCodeGb, InkTriesItsCountryKeyFirst) {
    EXPECT_EQ(L".000000f2", geoSuffix);
    SetText(L"InkInfo.000000f2", L"Color", L"british");
    SetText(L"InkInfo", L"Color", L"plain");
    const lmwtest::Answer answer = AskInk(L"Color");
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"british", answer.text);
}

// A country code the table lacks.
class CountryCodeNp : public WithoutSystemGeoId {
    const wchar_t* CountryCode() const override { return L"977"; }
};

TEST_F(CountryCodeNp, GivesNoneAndInkReadsOnlyThePlainKey) {
    SetText(L"InkInfo", L"Color", L"plain");
    EXPECT_EQ(-1, GetGeoIdFromCountryCode());
    int geoId = 0;
    EXPECT_EQ(-1, GetUserNationGeoId(&geoId));
    EXPECT_EQ(-1, geoId);

    EXPECT_EQ(L"plain", AskInk(L"Color").text);  // builds the language map
    driver.ResetAddOnCalls();
    EXPECT_EQ(L"plain", AskInk(L"Color").text);
    EXPECT_EQ(1, driver.AddOnCalls(4));
}

}  // namespace
