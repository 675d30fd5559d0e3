// Registration, the language change and removal as a driver reaches them through lmw.dll.
#include <gtest/gtest.h>

#include <functional>

#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"
#include "support/UserIdentity.h"

namespace {

constexpr wchar_t kUser[] = L"exportuser";

class LanguageExports : public testing::Test {
protected:
    void SetUp() override {
        driver.DefineJapaneseModule();
    }

    LMWHANDLE Initialize() {
        LMWInitParam param = driver.InitParam();
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));
        return handle;
    }

    // Reads the selection stored for kUser below the driver key. A missing value, or one that is
    // not exactly 4 bytes long, gives 0, so the tests read 0 as no selection.
    DWORD SelectLang() const {
        lmwtest::StoredValue value;
        lmwtest::ReadValue(driver.DriverKeyPath() + L"\\UserProfile\\" + kUser, L"SelectLang", value);
        DWORD stored = 0;
        if (value.data.size() == sizeof(stored)) {
            memcpy(&stored, value.data.data(), sizeof(stored));
        }
        return stored;
    }

    // Members are built in the order of declaration, so the user name is set up before the library
    // and the driver, and is taken down after them.
    lmwtest::ScopedUserName userName{kUser};
    lmwtest::LmwLibrary lmw;
    lmwtest::TestDriver driver;
};

TEST_F(LanguageExports, RefuseNullAndForeignHandles) {
    struct Plain {
        int a;
        int b;
    } plain{1, 2};
    // Memory that can be read but was never handed out by LMWInitialize. Null gives
    // LMW_E_INVALIDARG, while these two addresses must give LMW_E_INVALIDHANDLE.
    alignas(16) unsigned char zeros[64] = {};
    const std::function<int(LMWHANDLE)> exports[] = {
        [&](LMWHANDLE h) { return lmw.CreateLangInformation(h, 0x0411); },
        [&](LMWHANDLE h) { return lmw.DestroyLangInfomation(h); },
        [&](LMWHANDLE h) { return lmw.ChangeLanguage(h, 0x0411); },
    };
    for (const auto& call : exports) {
        EXPECT_EQ(LMW_E_INVALIDARG, call(nullptr));
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(&plain));
        EXPECT_EQ(LMW_E_INVALIDHANDLE, call(zeros));
    }
    // The refusals come before any write, so not even the driver key was made.
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath()));
}

TEST_F(LanguageExports, RegisterChangeAndDestroy) {
    LMWHANDLE handle = Initialize();
    ASSERT_EQ(LMW_OK, lmw.CreateLangInformation(handle, 0x0411));
    EXPECT_TRUE(lmwtest::ValueExists(driver.LanguageKeyPath() + L"\\0411", L"LangID"));
    EXPECT_TRUE(lmwtest::ValueExists(driver.LanguageKeyPath(), L"InstallDefaultLang"));
    EXPECT_EQ(LMW_OK, lmw.CreateLangInformation(handle, LMW_LANGID_NONE));

    // Only a registered language can be selected: 0x0412 is refused, while 0x0411, registered
    // above, is accepted and stored for the user.
    EXPECT_EQ(LMW_E_LANGNOTINSTALLED, lmw.ChangeLanguage(handle, 0x0412));
    EXPECT_EQ(LMW_OK, lmw.ChangeLanguage(handle, 0x0411));
    EXPECT_EQ(0x0411u, SelectLang());

    EXPECT_EQ(LMW_OK, lmw.DestroyLangInfomation(handle));
    EXPECT_FALSE(lmwtest::KeyExists(driver.LanguageKeyPath()));
    EXPECT_EQ(0u, SelectLang());
    // Removing again with nothing left to remove still succeeds, and the handle stays valid until
    // it is released below.
    EXPECT_EQ(LMW_OK, lmw.DestroyLangInfomation(handle));
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
}

}  // namespace
