// A driver name that Windows shortens as a path element ("abc." reaches the folder of
// "abc") through lmw.dll: its registry keys are its own, and its clean-up leaves the
// shorter name's folder alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/LmwLibrary.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; *text != L'\0'; ++text) {
        narrow.push_back(static_cast<char>(*text));
    }
    return narrow;
}

std::wstring DriverKeyOf(const std::wstring& name) {
    return L"Software\\QUELM\\PRINTER\\" + name;
}

// The registry keys of a name that no TestDriver owns.
class KeysOf {
public:
    explicit KeysOf(std::wstring name) : path_(DriverKeyOf(name)) {}
    ~KeysOf() { lmwtest::DeleteTree(path_); }
    KeysOf(const KeysOf&) = delete;
    KeysOf& operator=(const KeysOf&) = delete;
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// C:\ProgramData\QUELM\<driver>\Language with a few files, removed when the test ends.
class LanguageFolderOf {
public:
    explicit LanguageFolderOf(const std::wstring& driverName)
        : driverFolder_(L"C:\\ProgramData\\QUELM\\" + driverName), folder_(driverFolder_ + L"\\Language") {
        CreateDirectoryW(L"C:\\ProgramData\\QUELM", nullptr);
        CreateDirectoryW(driverFolder_.c_str(), nullptr);
        CreateDirectoryW(folder_.c_str(), nullptr);
        for (const wchar_t* name : Files()) {
            lmwtest::WriteTextFile(folder_ + L"\\" + name, "x");
        }
    }
    ~LanguageFolderOf() { lmwtest::DeleteFolderTree(driverFolder_); }
    LanguageFolderOf(const LanguageFolderOf&) = delete;
    LanguageFolderOf& operator=(const LanguageFolderOf&) = delete;

    // What a sweep or a registered clean-up would take.
    static std::vector<const wchar_t*> Files() { return {L"Lang.LMC", L"0411.Res.dll"}; }
    const std::wstring& Path() const { return folder_; }

private:
    std::wstring driverFolder_;
    std::wstring folder_;
};

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct ShortenedCase {
    const char* what;
    const wchar_t* suffix;  // what Windows drops from the end of a path element
    bool listedForTheLongerName;  // the files are listed in the longer name's uninstall key too
};

class ShortenedDriverName : public testing::TestWithParam<ShortenedCase> {
protected:
    void SetUp() override {
        driver.DefineJapaneseModule();
    }

    LMWHANDLE Initialize(WORD wanted = LMW_LANGID_NONE) {
        LMWInitParam param = driver.InitParam();
        param.DriverName = longerName.c_str();
        param.WantedLangID = wanted;
        LMWHANDLE handle = nullptr;
        EXPECT_EQ(LMW_OK, lmw.Initialize(LMW_MODE_DRIVER, &param, &handle));
        return handle;
    }

    lmwtest::LmwLibrary lmw;
    TestDriver driver;  // the shorter name, "abc"
    const std::wstring longerName = driver.Name() + GetParam().suffix;  // "abc."
    KeysOf longerKeys{longerName};
};

class ShortenedDriverNameRegistration : public ShortenedDriverName {};
class ShortenedDriverNameCleanUp : public ShortenedDriverName {};

TEST_P(ShortenedDriverNameRegistration, RegistersAndAnswersUnderItsOwnKeys) {
    LMWHANDLE handle = Initialize();
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(LMW_OK, lmw.CreateLangInformation(handle, 0x0411));
    EXPECT_TRUE(lmwtest::ValueExists(longerKeys.Path() + L"\\Language\\0411", L"LangID"));
    EXPECT_FALSE(lmwtest::KeyExists(driver.DriverKeyPath()));
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));

    // A new instance sees the registered languages and takes the one it asks for.
    lmwtest::WriteTextFile(driver.Folder() + L"Res.dll", "core");
    lmwtest::WriteTextFile(driver.Folder() + L"Res.0411.dll", "japanese");
    driver.SetIni(L"Resources", L"UIResource", L"Res.dll");
    handle = Initialize(0x0411);
    ASSERT_NE(nullptr, handle);
    DWORD subKind = LMW_LANGVALUE_INSTALLED;
    WORD installed[8] = {};
    DWORD size = sizeof(installed);
    ASSERT_EQ(LMW_OK, lmw.GetInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind, sizeof(subKind), installed, &size));
    EXPECT_EQ((std::vector<WORD>{0x0409, 0x0411}), std::vector<WORD>(installed, installed + size / sizeof(WORD)));
    wchar_t path[MAX_PATH] = {};
    size = MAX_PATH;
    EXPECT_EQ(LMW_OK, lmw.GetLibraryPath(handle, L"Resources", L"UIResource", path, &size));
    EXPECT_EQ(driver.Folder() + L"Res.0411.dll", path);
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
}

TEST_P(ShortenedDriverNameCleanUp, LeavesTheShorterNamesFolder) {
    const LanguageFolderOf shorterFolder(driver.Name());
    const std::wstring shorterUninstall = driver.DriverKeyPath() + L"\\UnInstall\\Language";
    const std::wstring longerUninstall = longerKeys.Path() + L"\\UnInstall\\Language";
    for (const wchar_t* name : LanguageFolderOf::Files()) {
        lmwtest::SetString(shorterUninstall, name, L"");
        if (GetParam().listedForTheLongerName) {
            lmwtest::SetString(longerUninstall, name, L"");
        }
    }
    // Windows, and Wine, reach the shorter name's folder through the longer name.
    ASSERT_TRUE(Exists(L"C:\\ProgramData\\QUELM\\" + longerName + L"\\Language\\Lang.LMC"));

    LMWHANDLE handle = Initialize();
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(LMW_E_FAIL, lmw.CleanUp(handle));
    EXPECT_EQ(LMW_OK, lmw.UnInitialize(handle));
    for (const wchar_t* name : LanguageFolderOf::Files()) {
        EXPECT_TRUE(Exists(shorterFolder.Path() + L"\\" + name)) << Narrow(name);
        EXPECT_TRUE(lmwtest::ValueExists(shorterUninstall, name)) << Narrow(name);
        EXPECT_EQ(GetParam().listedForTheLongerName, lmwtest::ValueExists(longerUninstall, name)) << Narrow(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortenedDriverNameRegistration, testing::Values(
    ShortenedCase{"TrailingDot", L".", false},
    ShortenedCase{"TrailingBlank", L" ", false}),
    lmwtest::CaseName());

INSTANTIATE_TEST_SUITE_P(Cases, ShortenedDriverNameCleanUp, testing::Values(
    ShortenedCase{"TrailingDotSwept", L".", false},
    // Wine drops one trailing dot of a path element, but no blank and no second dot, so
    // only that form shows the shortening here.
    ShortenedCase{"TrailingDotListed", L".", true}),
    lmwtest::CaseName());

}  // namespace
