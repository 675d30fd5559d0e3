#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/CLMWrapper.h"
#include "fixtures/uimodule/UIModuleObservation.h"
#include "platform/CUIDllWrapper.h"
#include "platform/LoadedModule.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"

namespace {

using lmwtest::TestDriver;

constexpr const wchar_t* kUIModuleKey = L"UIModuleI64";

using Observation = UIModuleObservation;

bool IsLoaded(const std::wstring& path) {
    return GetModuleHandleW(path.c_str()) != nullptr;
}

// A copy of a fixture user-interface module in the driver's folder. The test loads the
// very copy that the library will load, by the same full path, so that it can set the
// module's answers before the library's first use and read its counts afterwards.
class TestUIModule {
public:
    TestUIModule(const TestDriver& driver, const wchar_t* fixture, const std::wstring& fileName)
        : path_(driver.Folder() + fileName) {
        lmwtest::CopyFixture(fixture, driver.Folder(), fileName);
        module_.reset(LoadLibraryW(path_.c_str()));
        if (!module_) {
            throw std::runtime_error("the fixture user-interface module does not load");
        }
    }
    TestUIModule(const TestUIModule&) = delete;
    TestUIModule& operator=(const TestUIModule&) = delete;

    const std::wstring& Path() const { return path_; }

    void SetText(const wchar_t* text) const {
        Entry<void(WINAPI*)(const wchar_t*)>("UIModuleSetText")(text);
    }
    void SetResults(int command10, int command11) const {
        Entry<void(WINAPI*)(int, int)>("UIModuleSetResults")(command10, command11);
    }
    long Calls(DWORD command) const {
        return Entry<LONG(WINAPI*)(DWORD)>("UIModuleCallCount")(command);
    }
    long OutstandingTexts() const { return Entry<LONG(WINAPI*)()>("UIModuleOutstandingTexts")(); }
    Observation Observed() const {
        Observation observed{};
        Entry<void(WINAPI*)(Observation*)>("UIModuleObserved")(&observed);
        return observed;
    }

    // Drops the test's own reference; whatever the library loaded stays loaded.
    void Release() { module_.reset(); }

private:
    template <typename Function>
    Function Entry(const char* name) const {
        const auto entry = module_.Resolve<Function>(name);
        if (entry == nullptr) {
            throw std::runtime_error("the fixture user-interface module lacks a setter");
        }
        return entry;
    }

    std::wstring path_;
    lmw::LoadedModule module_;
};

// Command 10 without records: enough to see whether the entry is reached at all.
int CallWithoutRecords(CUIDllWrapper& wrapper) {
    return wrapper.CallFunction(kUICommandGetPrinterText, nullptr, nullptr);
}

std::unique_ptr<CUIDllWrapper> WrapperFor(const std::wstring& iniPath) {
    auto wrapper = std::make_unique<CUIDllWrapper>();
    EXPECT_EQ(S_OK, wrapper->SetIniFilePath(iniPath.c_str()));
    return wrapper;
}

// `fileName` in the driver's folder, named through steps that lead back to that folder
// until the whole path has `length` characters.
std::wstring PaddedPath(const TestDriver& driver, const std::wstring& fileName, size_t length) {
    std::wstring folder = driver.Folder();
    const size_t folderLength = length - fileName.size();
    if ((folderLength - folder.size()) % 2 != 0) {
        folder += L"x\\..\\";
    }
    while (folder.size() < folderLength) {
        folder += L".\\";
    }
    return folder + fileName;
}

TEST(CUIDllWrapperIniPath, RefusesNull) {
    CUIDllWrapper wrapper;
    EXPECT_EQ(E_INVALIDARG, wrapper.SetIniFilePath(nullptr));
    EXPECT_EQ(kUIModuleUnavailable, CallWithoutRecords(wrapper));
}

TEST(CUIDllWrapperIniPath, LoadsThroughAPathOf259Characters) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    const std::wstring iniPath = PaddedPath(driver, L"Driver.ini", 259);
    ASSERT_EQ(259u, iniPath.size());
    const auto wrapper = WrapperFor(iniPath);
    EXPECT_EQ(iniPath, std::wstring(wrapper->IniFilePath()));
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(1, module.Calls(12));
}

// Cut to 259 characters, the path would name "Driver.in", a file that names a module too.
TEST(CUIDllWrapperIniPath, RefusesALongerPathRatherThanReadAnotherFile) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    lmwtest::WriteIniValue(driver.Folder() + L"Driver.in", lmwtest::kDriverSection, kUIModuleKey,
                           L"UI.dll");
    const std::wstring iniPath = PaddedPath(driver, L"Driver.ini", 260);
    ASSERT_EQ(260u, iniPath.size());
    CUIDllWrapper wrapper;
    EXPECT_EQ(E_FAIL, wrapper.SetIniFilePath(iniPath.c_str()));
    EXPECT_EQ(L"", std::wstring(wrapper.IniFilePath()));
    EXPECT_EQ(E_FAIL, wrapper.Load());
    EXPECT_EQ(kUIModuleUnavailable, wrapper.CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(0, module.Calls(12));
}

// A refused path is not remembered past the next one.
TEST(CUIDllWrapperIniPath, AnAcceptedPathReplacesARefusedOne) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    CUIDllWrapper wrapper;
    EXPECT_EQ(E_FAIL, wrapper.SetIniFilePath(PaddedPath(driver, L"Driver.ini", 260).c_str()));
    EXPECT_EQ(S_OK, wrapper.SetIniFilePath(driver.IniPath().c_str()));
    EXPECT_EQ(0, wrapper.CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(1, module.Calls(12));
}

struct LoadFailureCase {
    const char* what;
    const wchar_t* value;  // the INI value; null: the key is absent
};

class CUIDllWrapperLoadFailure : public testing::TestWithParam<LoadFailureCase> {};

TEST_P(CUIDllWrapperLoadFailure, FailsAndCallsAnswer999) {
    TestDriver driver;
    // A module named "Error" exists, so that the value "Error" shows it counts as missing.
    lmwtest::CopyFixture(L"UIModule.dll", driver.Folder(), L"Error.dll");
    if (GetParam().value != nullptr) {
        driver.SetDriverIni(kUIModuleKey, GetParam().value);
    }
    const auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(E_FAIL, wrapper->Load());
    EXPECT_EQ(kUIModuleUnavailable, CallWithoutRecords(*wrapper));
    EXPECT_FALSE(IsLoaded(driver.Folder() + L"Error.dll"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CUIDllWrapperLoadFailure, testing::Values(
    LoadFailureCase{"KeyMissing", nullptr},
    LoadFailureCase{"ValueError", L"Error"},
    LoadFailureCase{"EmptyValueNamesTheFolder", L""},
    LoadFailureCase{"FileMissing", L"Missing.dll"}),
    lmwtest::CaseName());

TEST(CUIDllWrapperLoad, FailsWhenTheIniFileIsMissing) {
    TestDriver driver;
    lmwtest::CopyFixture(L"UIModule.dll", driver.Folder(), L"UI.dll");
    const auto wrapper = WrapperFor(driver.Folder() + L"Other.ini");
    EXPECT_EQ(E_FAIL, wrapper->Load());
    EXPECT_EQ(kUIModuleUnavailable, CallWithoutRecords(*wrapper));
}

// Without a drive and folder to load from, the module name alone would go through the DLL
// search order, which finds the fixture beside the test program.
TEST(CUIDllWrapperLoad, RefusesAnIniPathWithoutDriveAndFolder) {
    const std::wstring iniName = lmwtest::UniqueTestName() + L".ini";
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring iniPath = std::wstring(windows) + L"\\" + iniName;
    lmwtest::WriteIniValue(iniPath, lmwtest::kDriverSection, kUIModuleKey, L"UIModule.dll");
    const auto wrapper = WrapperFor(iniName);
    EXPECT_EQ(E_FAIL, wrapper->Load());
    EXPECT_EQ(kUIModuleUnavailable, CallWithoutRecords(*wrapper));
    EXPECT_FALSE(IsLoaded(lmwtest::ProgramFolder() + L"UIModule.dll"));
    DeleteFileW(iniPath.c_str());
}

TEST(CUIDllWrapperLoad, RefusesARelativeIniPath) {
    TestDriver driver;
    driver.SetDriverIni(kUIModuleKey, L"UIModule.dll");
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    SetCurrentDirectoryW(driver.Folder().c_str());
    const auto wrapper = WrapperFor(L".\\Driver.ini");
    EXPECT_EQ(E_FAIL, wrapper->Load());
    SetCurrentDirectoryW(current);
    EXPECT_FALSE(IsLoaded(lmwtest::ProgramFolder() + L"UIModule.dll"));
}

TEST(CUIDllWrapperLoad, RefusesAnIniPathWhoseFolderExceeds255Characters) {
    TestDriver driver;
    // Folders nested until the folder part is 256 characters; the INI file is named "i",
    // so its whole path still fits the wrapper's 259 characters.
    std::wstring folder = driver.Folder();
    while (folder.size() < 258) {
        const size_t room = 258 - folder.size() - 1;
        folder += std::wstring(room < 60 ? room : 60, L'f') + L"\\";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
    }
    ASSERT_EQ(258u, folder.size());  // drive (2) and folder (256)
    const std::wstring iniPath = folder + L"i";
    lmwtest::WriteIniValue(iniPath, lmwtest::kDriverSection, kUIModuleKey, L"UIModule.dll");
    const auto wrapper = WrapperFor(iniPath);
    ASSERT_EQ(iniPath, std::wstring(wrapper->IniFilePath()));
    EXPECT_EQ(E_FAIL, wrapper->Load());
    EXPECT_EQ(kUIModuleUnavailable, CallWithoutRecords(*wrapper));
    EXPECT_FALSE(IsLoaded(lmwtest::ProgramFolder() + L"UIModule.dll"));
}

TEST(CUIDllWrapper, PassesTheCallThroughWithReservedZero) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    const auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));  // a command the fixture refuses
    EXPECT_EQ(1, module.Calls(12));
    EXPECT_EQ(0u, module.Observed().ReservedArgument);
}

TEST(CUIDllWrapper, ARelativeModuleNameIsTakenFromTheIniFilesFolder) {
    TestDriver driver;
    CreateDirectoryW((driver.Folder() + L"ui").c_str(), nullptr);
    TestUIModule module(driver, L"UIModule.dll", L"ui\\UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"ui\\UI.dll");
    const auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(S_OK, wrapper->Load());
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(1, module.Calls(12));
}

TEST(CUIDllWrapper, RetriesAFailedLoadAtEveryCall) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    const auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(kUIModuleUnavailable, wrapper->CallFunction(12, nullptr, nullptr));
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(1, module.Calls(12));
}

TEST(CUIDllWrapper, LoadsOnceAndFreesTheModuleWithItself) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));
    // A loaded module is kept: the INI file is not read again.
    driver.SetDriverIni(kUIModuleKey, L"Missing.dll");
    EXPECT_EQ(0, wrapper->CallFunction(12, nullptr, nullptr));
    EXPECT_EQ(2, module.Calls(12));
    module.Release();
    EXPECT_TRUE(IsLoaded(module.Path()));
    wrapper.reset();
    EXPECT_FALSE(IsLoaded(module.Path()));
}

TEST(CUIDllWrapper, AModuleWithoutTheEntryLoadsOnceAndAnswers999) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModuleNoEntry.dll", L"UI.dll");
    lmwtest::CopyFixture(L"UIModule.dll", driver.Folder(), L"Full.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    auto wrapper = WrapperFor(driver.IniPath());
    EXPECT_EQ(kUIModuleUnavailable, wrapper->CallFunction(12, nullptr, nullptr));
    // Were the load tried again, the module with the entry would now answer.
    driver.SetDriverIni(kUIModuleKey, L"Full.dll");
    EXPECT_EQ(kUIModuleUnavailable, wrapper->CallFunction(12, nullptr, nullptr));
    EXPECT_FALSE(IsLoaded(driver.Folder() + L"Full.dll"));
    module.Release();
    wrapper.reset();
    EXPECT_FALSE(IsLoaded(module.Path()));
}

// A mode-2 instance whose user-interface module is the fixture.
class PrinterRegionId : public testing::Test {
protected:
    TestDriver driver;
    TestUIModule module{driver, L"UIModule.dll", L"UI.dll"};
    std::unique_ptr<CLMWrapper> instance = MakeMode2Instance();

    std::unique_ptr<CLMWrapper> MakeMode2Instance() const {
        driver.SetDriverIni(kUIModuleKey, L"UI.dll");
        auto made = driver.MakeInstance();
        made->Mode = 2;
        made->PrinterName = L"Printer " + driver.Name();
        made->PrinterHandle = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x5150));
        made->Flags = 0xFFFFFFFF;
        made->UIModule = WrapperFor(driver.IniPath());
        return made;
    }
};

TEST_F(PrinterRegionId, GivesTheModuleThePrinterAndFreesItsText) {
    module.SetText(L"MODEL:X1;RID:EU2;COLOR:1");
    std::wstring id;
    ASSERT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"EU2", id);

    const Observation observed = module.Observed();
    EXPECT_EQ(instance->PrinterHandle, observed.PrinterHandle);
    EXPECT_EQ(driver.Name(), std::wstring(observed.DriverName));
    EXPECT_EQ(instance->PrinterName, std::wstring(observed.PrinterName));
    EXPECT_EQ(1u, observed.Flags) << "only bit 0 of the flags goes to the module";
    EXPECT_EQ(0u, observed.InfoReserved);
    EXPECT_EQ(0u, observed.ReservedArgument);
    EXPECT_TRUE(observed.OutputWasZeroed);
    EXPECT_TRUE(observed.FreeOutputWasNull);
    EXPECT_EQ(0, observed.ForeignFrees);
    EXPECT_EQ(1, module.Calls(kUICommandGetPrinterText));
    EXPECT_EQ(1, module.Calls(kUICommandFreePrinterText));
    EXPECT_EQ(0, module.OutstandingTexts());
}

TEST_F(PrinterRegionId, PassesFlagsBit0AsItIs) {
    instance->Flags = 0xFFFFFFFE;
    module.SetText(L"RID:EU2;");
    std::wstring id;
    ASSERT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    EXPECT_EQ(0u, module.Observed().Flags);
}

struct TextCase {
    const char* what;
    const wchar_t* text;
    int result;
    const wchar_t* id;  // the identifier on success
};

class PrinterRegionIdText : public PrinterRegionId, public testing::WithParamInterface<TextCase> {};

TEST_P(PrinterRegionIdText, TakesTheTextAfterTheFirstRidUpToTheNextSemicolon) {
    const TextCase& c = GetParam();
    module.SetText(c.text);
    std::wstring id = L"old";
    EXPECT_EQ(c.result, instance->GetPrinterRegionId(id));
    EXPECT_EQ(c.result == LMW_OK ? c.id : L"old", id);
    EXPECT_EQ(1, module.Calls(kUICommandFreePrinterText));
    EXPECT_EQ(0, module.OutstandingTexts());

    // Only a non-empty identifier is kept; otherwise the module is asked again.
    const bool cached = c.result == LMW_OK && c.id[0] != L'\0';
    EXPECT_EQ(cached ? c.id : L"", instance->PrinterRegionId);
    module.SetText(L"RID:NEW;");
    std::wstring again;
    EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(again));
    EXPECT_EQ(cached ? c.id : L"NEW", again);
    EXPECT_EQ(cached ? 1 : 2, module.Calls(kUICommandGetPrinterText));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterRegionIdText, testing::Values(
    TextCase{"BetweenOtherFields", L"MODEL:X1;RID:EU2;COLOR:1", LMW_OK, L"EU2"},
    TextCase{"AtTheEnd", L"MODEL:X1;RID:EU2;", LMW_OK, L"EU2"},
    TextCase{"FirstRidCounts", L"RID:A1;RID:B2;", LMW_OK, L"A1"},
    TextCase{"SemicolonBeforeRidIsPassedOver", L"A;RID:EU2;", LMW_OK, L"EU2"},
    TextCase{"BlanksAreKept", L"RID: EU 2 ;", LMW_OK, L" EU 2 "},
    TextCase{"EmptyIdentifier", L"RID:;X", LMW_OK, L""},
    TextCase{"NoRid", L"MODEL:X1;COLOR:1", LMW_E_FAIL, nullptr},
    TextCase{"NoSemicolonAfterRid", L"MODEL:X1;RID:EU2", LMW_E_FAIL, nullptr},
    TextCase{"RidCaseCounts", L"rid:EU2;", LMW_E_FAIL, nullptr},
    TextCase{"EmptyText", L"", LMW_E_FAIL, nullptr}),
    lmwtest::CaseName());

struct CommandCase {
    const char* what;
    int command10;
    int command11;
    const wchar_t* text;  // null: command 10 leaves Text null
    long freeCalls;
};

class PrinterRegionIdCommands : public PrinterRegionId,
                                public testing::WithParamInterface<CommandCase> {};

TEST_P(PrinterRegionIdCommands, FailsAndAsksAgainNextTime) {
    const CommandCase& c = GetParam();
    module.SetResults(c.command10, c.command11);
    module.SetText(c.text);
    std::wstring id = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"old", id);
    EXPECT_EQ(L"", instance->PrinterRegionId);
    EXPECT_EQ(c.freeCalls, module.Calls(kUICommandFreePrinterText));
    EXPECT_EQ(0, module.Observed().ForeignFrees);

    module.SetResults(1, 1);
    module.SetText(L"RID:EU2;");
    EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"EU2", id);
    EXPECT_EQ(2, module.Calls(kUICommandGetPrinterText));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterRegionIdCommands, testing::Values(
    CommandCase{"Command10Fails", 0, 1, L"RID:EU2;", 0},
    CommandCase{"Command10AnswersOtherThan1", 2, 1, L"RID:EU2;", 0},
    CommandCase{"Command10GivesNoText", 1, 1, nullptr, 0},
    CommandCase{"Command11Fails", 1, 0, L"RID:EU2;", 1},
    CommandCase{"Command11AnswersOtherThan1", 1, -1, L"RID:EU2;", 1}),
    lmwtest::CaseName());

TEST_F(PrinterRegionId, ACachedIdentifierIsReturnedWithoutTheModule) {
    instance->PrinterRegionId = L"EU9";
    module.SetText(L"RID:EU2;");
    std::wstring id;
    EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"EU9", id);
    EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(instance->PrinterRegionId));
    EXPECT_EQ(L"EU9", instance->PrinterRegionId);
    EXPECT_EQ(0, module.Calls(kUICommandGetPrinterText));
}

TEST_F(PrinterRegionId, IsAskedOnceAndThenCached) {
    module.SetText(L"RID:EU2;");
    std::wstring id;
    ASSERT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    module.SetText(L"RID:EU3;");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
        EXPECT_EQ(L"EU2", id);
    }
    EXPECT_EQ(1, module.Calls(kUICommandGetPrinterText));
    EXPECT_EQ(1, module.Calls(kUICommandFreePrinterText));
}

TEST_F(PrinterRegionId, AModuleThatDoesNotLoadGivesMinus1UntilItDoes) {
    driver.SetDriverIni(kUIModuleKey, L"Missing.dll");
    module.SetText(L"RID:EU2;");
    std::wstring id = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"old", id);
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    EXPECT_EQ(LMW_OK, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"EU2", id);
}

TEST(PrinterRegionIdWithoutEntry, GivesMinus1AndNeverCallsTheModule) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModuleNoEntry.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    auto instance = driver.MakeInstance();
    instance->Mode = 2;
    instance->UIModule = WrapperFor(driver.IniPath());
    std::wstring id = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetPrinterRegionId(id));
    EXPECT_EQ(LMW_E_FAIL, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"old", id);
    EXPECT_EQ(0, module.Calls(kUICommandGetPrinterText));
}

TEST(PrinterRegionIdMode1, GivesMinus1WithoutAModule) {
    TestDriver driver;
    TestUIModule module(driver, L"UIModule.dll", L"UI.dll");
    driver.SetDriverIni(kUIModuleKey, L"UI.dll");
    module.SetText(L"RID:EU2;");
    auto instance = driver.MakeInstance();
    instance->Mode = 1;
    std::wstring id = L"old";
    EXPECT_EQ(LMW_E_FAIL, instance->GetPrinterRegionId(id));
    EXPECT_EQ(L"old", id);
    EXPECT_EQ(0, module.Calls(kUICommandGetPrinterText));
}

}  // namespace
