/*
 * Checks how CLMCFWrapper::Init turns the comma-separated LMCModuleI value into ModulePaths. The
 * text of the INI path up to its last backslash is put before each piece, and pieces are neither
 * trimmed, filtered nor checked for being absolute. The parameterised cases vary the value and the
 * spelling of the INI path, including a name without a folder and folders at the length limit. The
 * remaining tests cover a null path, repeated calls and running out of memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulesAllocationFailure.h"
#include "modules/CLMCFWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"

namespace {

enum class IniPlace {
    TestFolder,
    BareName,       // a name alone, which the INI functions look up in the Windows folder
    FolderOf255,    // the INI path's folder spelled with exactly 255 characters
    FolderOf256,
};

struct ModuleListCase {
    const char* what;
    IniPlace place;
    const wchar_t* value;  // null: the key is absent
    HRESULT result;
    std::vector<std::wstring> pieces;  // each entry is the INI path's drive and folder, then this
};

class ModuleList : public testing::TestWithParam<ModuleListCase> {
protected:
    // A bare INI name ends up in the Windows folder, outside the test folder, so it is deleted
    // separately here.
    void TearDown() override {
        if (GetParam().place == IniPlace::BareName) {
            DeleteFileW(WindowsFolderFile().c_str());
        }
    }

    std::wstring WindowsFolderFile() const {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        return std::wstring(windows) + L"\\" + bareName;
    }

    // The folder of the test, spelled out to `length` characters after the drive with
    // steps that name the same folder.
    std::wstring PaddedFolder(size_t length) const {
        // Lengths leave out the two characters of the drive. The steps add 2 characters each, so
        // an odd gap is first made even with a step of 5. With 41 characters after the drive, 255
        // needs 107 short steps; 256 needs the long step, giving 46, and then 105 short ones. The
        // folder must be shorter than the target, by at least 5 if the gap is odd, or the result
        // comes out too long.
        std::wstring path = folder.Path();
        if ((length - (path.size() - 2)) % 2 != 0) {
            path += L"x\\..\\";
        }
        while (path.size() - 2 < length) {
            path += L".\\";
        }
        return path;
    }

    std::wstring IniPath() const {
        switch (GetParam().place) {
        case IniPlace::BareName:
            return bareName;
        case IniPlace::FolderOf255:
            return PaddedFolder(255) + L"Driver.ini";
        case IniPlace::FolderOf256:
            return PaddedFolder(256) + L"Driver.ini";
        case IniPlace::TestFolder:
            break;
        }
        return folder.Path() + L"Driver.ini";
    }

    lmwtest::TestFolder folder;
    // Unique per test, because the Windows folder is shared with whatever else runs there.
    std::wstring bareName = lmwtest::UniqueTestName() + L".ini";
};

TEST_P(ModuleList, ListsOnePathPerPieceOfTheIniValue) {
    const std::wstring iniPath = IniPath();
    // Makes sure that the file and section exist, so KeyMissing tests an absent key and not an
    // absent file.
    lmwtest::WriteIniValue(iniPath, lmwtest::kDriverSection, L"Other", L"x");
    if (GetParam().value != nullptr) {
        lmwtest::WriteIniValue(iniPath, lmwtest::kDriverSection, L"LMCModuleI", GetParam().value);
    }
    CLMCFWrapper list;
    EXPECT_EQ(GetParam().result, list.Init(iniPath.c_str()));

    // For a bare name find_last_of returns npos, and adding 1 wraps it to 0. The location is then
    // empty and the pieces are expected without a folder.
    const std::wstring location = iniPath.substr(0, iniPath.find_last_of(L'\\') + 1);
    std::vector<std::wstring> expected;
    for (const std::wstring& piece : GetParam().pieces) {
        expected.push_back(location + piece);
    }
    EXPECT_EQ(expected, list.ModulePaths);
}

// Each comma separates two pieces, empty ones included: A.LMC,,B.LMC gives three entries, and an
// empty value gives one, the bare folder. Spaces and duplicates stay. The text Error fails like an
// absent key. A folder of 255 characters is accepted, while one of 256 makes Init fail with an
// empty list.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleList, testing::Values(
    ModuleListCase{"TwoNames", IniPlace::TestFolder, L"A.LMC,B.LMC", S_OK, {L"A.LMC", L"B.LMC"}},
    ModuleListCase{"TrailingComma", IniPlace::TestFolder, L"A.LMC,", S_OK, {L"A.LMC", L""}},
    ModuleListCase{"DoubledComma", IniPlace::TestFolder, L"A.LMC,,B.LMC", S_OK, {L"A.LMC", L"", L"B.LMC"}},
    ModuleListCase{"EmptyValue", IniPlace::TestFolder, L"", S_OK, {L""}},
    ModuleListCase{"SpacesKept", IniPlace::TestFolder, L"A.LMC , B.LMC", S_OK, {L"A.LMC ", L" B.LMC"}},
    ModuleListCase{"DuplicatesKept", IniPlace::TestFolder, L"A.LMC,A.LMC", S_OK, {L"A.LMC", L"A.LMC"}},
    ModuleListCase{"AbsolutePieceStillPrefixed", IniPlace::TestFolder, L"D:\\Other\\C.LMC", S_OK,
                   {L"D:\\Other\\C.LMC"}},
    ModuleListCase{"KeyMissing", IniPlace::TestFolder, nullptr, E_FAIL, {}},
    ModuleListCase{"ValueError", IniPlace::TestFolder, L"Error", E_FAIL, {}},
    ModuleListCase{"BareIniName", IniPlace::BareName, L"A.LMC,B.LMC", S_OK, {L"A.LMC", L"B.LMC"}},
    ModuleListCase{"FolderOf255Characters", IniPlace::FolderOf255, L"A.LMC", S_OK, {L"A.LMC"}},
    ModuleListCase{"FolderOver255Characters", IniPlace::FolderOf256, L"A.LMC", E_FAIL, {}}),
    lmwtest::CaseName());

TEST(ModuleListInit, RefusesANullIniPath) {
    CLMCFWrapper list;
    EXPECT_EQ(E_INVALIDARG, list.Init(nullptr));
    EXPECT_TRUE(list.ModulePaths.empty());
}

// Init does not clear the list, so two calls with one module leave the same path twice. A caller
// who wants a fresh list needs a new object.
TEST(ModuleListInit, AppendsToTheEntriesOfAnEarlierCall) {
    lmwtest::TestDriver driver;
    driver.SetDriverIni(L"LMCModuleI", L"A.LMC");
    CLMCFWrapper list;
    ASSERT_EQ(S_OK, list.Init(driver.IniPath().c_str()));
    ASSERT_EQ(S_OK, list.Init(driver.IniPath().c_str()));
    EXPECT_EQ((std::vector<std::wstring>{driver.Folder() + L"A.LMC", driver.Folder() + L"A.LMC"}),
              list.ModulePaths);
}

TEST(ModuleListInit, RunningOutOfMemoryIsUnexpected) {
    lmwtest::TestDriver driver;
    driver.SetDriverIni(L"LMCModuleI", L"A.LMC,B.LMC");
    CLMCFWrapper list;
    HRESULT hr = S_OK;
    {
        // Begins after the setup and ends before the check, because both the setup and a failure
        // message from the test framework need memory.
        lmwtest::FailingAllocations failing;
        hr = list.Init(driver.IniPath().c_str());
    }
    EXPECT_EQ(E_UNEXPECTED, hr);
}

}  // namespace
