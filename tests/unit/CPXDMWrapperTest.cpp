/*
 * Tests the wrapper that loads an add-on module named in a driver's INI file and passes registry
 * operations to it. The load tests cover refused paths, unusable values and a module without the
 * expected entries; CallEveryOperation then shows what the wrapper answers when it has nothing to
 * call. The remaining tests use a loaded module and compare its effect with direct registry reads,
 * or watch when the module leaves the process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/CPXDMWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;

// GetModuleHandleW takes no reference, so asking does not keep the module loaded. The full path
// keeps a module of the same name in another folder from counting.
bool IsLoaded(const std::wstring& path) {
    return GetModuleHandleW(path.c_str()) != nullptr;
}

// Every registry operation of the wrapper, so that a table can show what each answers.
LONG CallEveryOperation(const CPXDMWrapper& addOn, std::vector<LONG>& results) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    DWORD size = 0;
    DWORD count = 0;
    wchar_t name[16] = {};
    results = {
        addOn.CreateKey(L"Software\\QUELM\\PRINTER\\x", &key, &disposition),
        addOn.OpenKey(L"Software", KEY_READ, &key),
        addOn.DeleteKey(L"Software\\QUELM\\PRINTER\\x"),
        addOn.EnumKey(HKEY_LOCAL_MACHINE, 0, name, &size, nullptr),
        addOn.QueryValue(HKEY_LOCAL_MACHINE, L"v", nullptr, &size),
        addOn.DeleteValue(HKEY_LOCAL_MACHINE, L"v"),
        addOn.SetValue(HKEY_LOCAL_MACHINE, L"v", REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4),
        addOn.EnumValue(HKEY_LOCAL_MACHINE, 0, name, &size),
        addOn.QueryInfoKey(HKEY_LOCAL_MACHINE, &count, &size),
        addOn.CloseKey(HKEY_LOCAL_MACHINE),
    };
    // Returned apart from the list because its answer without an entry is 0, not kMissingEntry.
    return addOn.CallEntry20(7, nullptr, nullptr);
}

TEST(CPXDMWrapperLoad, RefusesANullIniPath) {
    CPXDMWrapper addOn;
    // Null has an error of its own; the other refused loads in these tests give E_FAIL.
    EXPECT_EQ(E_INVALIDARG, addOn.Load(nullptr));
}

struct IniValueCase {
    const char* what;
    const wchar_t* value;  // null: the key is absent
};

class CPXDMWrapperLoadFailure : public testing::TestWithParam<IniValueCase> {};

// A failed load must leave the wrapper callable: each operation still answers, with kMissingEntry,
// and the module does not stay in the process.
TEST_P(CPXDMWrapperLoadFailure, FailsAndLeavesTheWrapperEmpty) {
    TestDriver driver;
    driver.SetDriverIni(L"QUPXDM0519", GetParam().value);
    CPXDMWrapper addOn;
    EXPECT_EQ(E_FAIL, addOn.Load(driver.IniPath().c_str()));
    std::vector<LONG> results;
    EXPECT_EQ(0, CallEveryOperation(addOn, results));
    for (LONG result : results) {
        EXPECT_EQ(kMissingEntry, result);
    }
    EXPECT_FALSE(IsLoaded(driver.Folder() + L"AddOn.dll"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CPXDMWrapperLoadFailure, testing::Values(
    IniValueCase{"KeyMissing", nullptr},
    IniValueCase{"ValueError", L"Error"},
    IniValueCase{"EmptyValueNamesTheFolder", L""},
    IniValueCase{"FileMissing", L"Missing.dll"}),
    lmwtest::CaseName());

TEST(CPXDMWrapperLoad, RefusesAnIniPathWithoutDriveAndFolder) {
    // A bare INI name is read from the Windows folder; the module it names would be found
    // by the DLL search order, here beside the test program.
    const std::wstring iniName = lmwtest::UniqueTestName() + L".ini";
    // The INI file has to lie in the Windows folder, where the profile functions look up a name
    // without a path.
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring iniPath = std::wstring(windows) + L"\\" + iniName;
    lmwtest::WriteIniValue(iniPath, lmwtest::kDriverSection, L"QUPXDM0519", L"RegAddOn.dll");

    CPXDMWrapper addOn;
    EXPECT_EQ(E_FAIL, addOn.Load(iniName.c_str()));
    // EXPECT does not leave the test on failure, so the file is deleted either way.
    DeleteFileW(iniPath.c_str());
}

TEST(CPXDMWrapperLoad, RefusesARelativeIniPath) {
    TestDriver driver;
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    // Makes the relative path resolve against the driver's folder. The current directory belongs
    // to the whole process, so it is put back below, before the driver is destroyed; Windows does
    // not remove a folder that is still current.
    SetCurrentDirectoryW(driver.Folder().c_str());
    CPXDMWrapper addOn;
    EXPECT_EQ(E_FAIL, addOn.Load(L".\\Driver.ini"));
    SetCurrentDirectoryW(current);
}

TEST(CPXDMWrapperLoad, AModuleWithoutOrdinalsLoadsAndEveryOperationAnswers13) {
    TestDriver driver(L"RegAddOnNone.dll");
    CPXDMWrapper addOn;
    // Missing entries are no load failure. They show only when an operation is called.
    ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str()));
    std::vector<LONG> results;
    EXPECT_EQ(0, CallEveryOperation(addOn, results));
    for (LONG result : results) {
        EXPECT_EQ(kMissingEntry, result);
    }
    // These two are not in CallEveryOperation, and they report the missing entry in the same way.
    EXPECT_EQ(kMissingEntry, addOn.DeleteKeyTree(L"Software\\QUELM\\PRINTER\\x"));
    EXPECT_EQ(kMissingEntry, addOn.RemoveSelectLangValues(L"Software"));
}

// Follows one subkey through its life: created, given a value, enumerated, read, emptied and
// deleted. The steps build on each other, so the calls that yield a key use ASSERT and end the
// test when they fail.
TEST(CPXDMWrapper, ForwardsEachOperationToTheRegistry) {
    TestDriver driver;
    CPXDMWrapper addOn;
    ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str()));
    const std::wstring path = driver.DriverKeyPath();

    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS, addOn.CreateKey((path + L"\\Sub").c_str(), &key, &disposition));
    EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
    const DWORD value = 0x0411;
    EXPECT_EQ(ERROR_SUCCESS, addOn.SetValue(key, L"LangID", REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value), sizeof(value)));
    EXPECT_EQ(ERROR_SUCCESS, addOn.CloseKey(key));

    ASSERT_EQ(ERROR_SUCCESS, addOn.OpenKey(path.c_str(), KEY_READ, &key));
    DWORD subKeys = 0;
    DWORD longest = 0;
    EXPECT_EQ(ERROR_SUCCESS, addOn.QueryInfoKey(key, &subKeys, &longest));
    EXPECT_EQ(1u, subKeys);
    // The longest subkey name is counted without its terminator: "Sub" gives 3.
    EXPECT_EQ(3u, longest);
    wchar_t name[8] = {};
    // In: the capacity with terminator, 8. Out: the length without it, 3.
    DWORD nameSize = 8;
    EXPECT_EQ(ERROR_SUCCESS, addOn.EnumKey(key, 0, name, &nameSize, nullptr));
    EXPECT_STREQ(L"Sub", name);
    EXPECT_EQ(3u, nameSize);
    // Index 1 lies past the only subkey, so the enumeration ends with an error.
    EXPECT_NE(ERROR_SUCCESS, addOn.EnumKey(key, 1, name, &nameSize, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, addOn.CloseKey(key));

    ASSERT_EQ(ERROR_SUCCESS, addOn.OpenKey((path + L"\\Sub").c_str(), KEY_ALL_ACCESS, &key));
    DWORD read = 0;
    // This size is in bytes, unlike the name sizes, which count characters.
    DWORD size = sizeof(read);
    EXPECT_EQ(ERROR_SUCCESS, addOn.QueryValue(key, L"LangID", reinterpret_cast<BYTE*>(&read), &size));
    EXPECT_EQ(value, read);
    // Holds 3 from the subkey name and must be the capacity again; "LangID" needs 7 of the 8
    // characters.
    nameSize = 8;
    EXPECT_EQ(ERROR_SUCCESS, addOn.EnumValue(key, 0, name, &nameSize));
    EXPECT_STREQ(L"LangID", name);
    EXPECT_EQ(ERROR_SUCCESS, addOn.DeleteValue(key, L"LangID"));
    // Checked by a direct registry read, so the wrapper does not vouch for itself.
    EXPECT_FALSE(lmwtest::ValueExists(path + L"\\Sub", L"LangID"));
    EXPECT_EQ(ERROR_SUCCESS, addOn.CloseKey(key));

    EXPECT_EQ(ERROR_SUCCESS, addOn.DeleteKey((path + L"\\Sub").c_str()));
    EXPECT_FALSE(lmwtest::KeyExists(path + L"\\Sub"));
    // With the entry present the first argument comes back, where a wrapper without it answers 0.
    EXPECT_EQ(7, addOn.CallEntry20(7, nullptr, nullptr));
}

// Each successful load takes a reference on the same module, and each wrapper gives back one. The
// module therefore survives the first wrapper and goes with the second.
TEST(CPXDMWrapper, FreesTheModuleOncePerLoad) {
    TestDriver driver;
    const std::wstring modulePath = driver.Folder() + L"AddOn.dll";
    // Held by pointer so that the test decides when each wrapper is destroyed.
    auto first = std::make_unique<CPXDMWrapper>();
    auto second = std::make_unique<CPXDMWrapper>();
    ASSERT_EQ(S_OK, first->Load(driver.IniPath().c_str()));
    ASSERT_EQ(S_OK, second->Load(driver.IniPath().c_str()));
    first.reset();
    EXPECT_TRUE(IsLoaded(modulePath));
    second.reset();
    EXPECT_FALSE(IsLoaded(modulePath));
}

TEST(RemoveSelectLangValues, RemovesTheValueFromEveryUserAndKeepsTheKeys) {
    TestDriver driver;
    const std::wstring profiles = driver.DriverKeyPath() + L"\\UserProfile";
    lmwtest::SetDword(profiles + L"\\alice", L"SelectLang", 0x0411);
    lmwtest::SetDword(profiles + L"\\alice", L"Other", 1);
    lmwtest::SetDword(profiles + L"\\bob", L"SelectLang", 0x0409);
    // A user without the value must neither stop the walk nor turn the result into an error.
    lmwtest::CreateKey(profiles + L"\\carol");
    CPXDMWrapper addOn;
    ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str()));

    EXPECT_EQ(ERROR_SUCCESS, addOn.RemoveSelectLangValues(profiles.c_str()));
    EXPECT_EQ((std::vector<std::wstring>{L"alice", L"bob", L"carol"}), lmwtest::SubKeyNames(profiles));
    EXPECT_FALSE(lmwtest::ValueExists(profiles + L"\\alice", L"SelectLang"));
    EXPECT_FALSE(lmwtest::ValueExists(profiles + L"\\bob", L"SelectLang"));
    // Only SelectLang goes; a neighbouring value in the same key stays.
    EXPECT_TRUE(lmwtest::ValueExists(profiles + L"\\alice", L"Other"));
}

TEST(RemoveSelectLangValues, ReportsOnlyTheFailureToOpenTheVisitedKey) {
    TestDriver driver;
    CPXDMWrapper addOn;
    ASSERT_EQ(S_OK, addOn.Load(driver.IniPath().c_str()));
    const std::wstring profiles = driver.DriverKeyPath() + L"\\UserProfile";
    // The profiles key does not exist yet, so opening it fails and that error is returned.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, addOn.RemoveSelectLangValues(profiles.c_str()));
    // A null path answers kMissingEntry even though the module is loaded.
    EXPECT_EQ(kMissingEntry, addOn.RemoveSelectLangValues(nullptr));
    lmwtest::CreateKey(profiles);
    // The key now exists without subkeys: nothing to remove counts as success.
    EXPECT_EQ(ERROR_SUCCESS, addOn.RemoveSelectLangValues(profiles.c_str()));
}

}  // namespace
