// Clean-up of a driver's language folder under C:\ProgramData\QUELM, on the real file
// system. Every test of this program may mark files for deletion at restart, so the
// program holds one resource lock and each test puts the system's list back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "platform/FileOperations.h"
#include "platform/UniqueHandle.h"
#include "support/CaseName.h"
#include "support/HostLinks.h"
#include "support/PendingRenames.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::PendingRenamesGuard;
using lmwtest::TestDriver;
using lmwtest::TestFolder;

constexpr const wchar_t* kQuelmFolder = L"C:\\ProgramData\\QUELM";

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolder(const std::wstring& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw std::runtime_error("cannot create a test folder");
    }
}

// A file or folder held open by someone else, with no sharing at all, as any user may.
class HeldOpen {
public:
    explicit HeldOpen(const std::wstring& path)
        : entry_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {
        if (!entry_) {
            throw std::runtime_error("cannot hold a test file or folder open");
        }
    }

private:
    lmw::UniqueHandle entry_;
};

// Wine reports the process's own user as the owner of every file; this stand-in reports
// another one.
class ReportedOwner : public lmw::FileOperations {
public:
    explicit ReportedOwner(std::wstring owner) : owner_(std::move(owner)) {}
    std::wstring OwnerOf(HANDLE) const override { return owner_; }

private:
    std::wstring owner_;
};

constexpr const wchar_t* kAnotherUser = L"S-1-5-21-1-2-3-1001";

class LanguageFolderCleanUp : public testing::Test {
protected:
    void SetUp() override {
        driver.SetDriverIni(L"LMCModuleI", L"Lang.LMC");
        instance = driver.MakeInstance();
        instance->Initialized = 1;
        driverFolder = std::wstring(kQuelmFolder) + L"\\" + driver.Name();
        folder = driverFolder + L"\\Language";
        uninstallKey = driver.DriverKeyPath() + L"\\UnInstall\\Language";
    }

    void TearDown() override {
        for (const std::wstring& link : links) {
            lmwtest::RemoveHostLink(link);
        }
        lmwtest::DeleteFolderTree(driverFolder);
    }

    void MakeLanguageFolder() const {
        MakeFolder(kQuelmFolder);
        MakeFolder(driverFolder);
        MakeFolder(folder);
    }

    std::wstring AddFile(const std::wstring& name) const {
        const std::wstring path = folder + L"\\" + name;
        lmwtest::WriteTextFile(path, "language file");
        return path;
    }

    void Register(const std::wstring& name) const {
        lmwtest::SetString(uninstallKey, name.c_str(), L"");
    }

    bool Registered(const std::wstring& name) const {
        return lmwtest::ValueExists(uninstallKey, name.c_str());
    }

    bool InFolder(const std::wstring& name) const { return Exists(folder + L"\\" + name); }

    // Every deletion at restart that this test marked, as the system wrote it.
    std::vector<std::wstring> Marks() const { return pending.MarkedSinceSaved(); }
    std::vector<std::wstring> MarkOfTheFolder() const { return {L"\\??\\" + folder}; }

    void Link(const std::wstring& target, const std::wstring& link) {
        lmwtest::MakeHostLink(target, link);
        links.push_back(link);
    }

    PendingRenamesGuard pending;
    TestDriver driver;
    TestFolder elsewhere;  // outlives the links into it, which TearDown removes
    std::unique_ptr<CLMWrapper> instance;
    std::wstring driverFolder;
    std::wstring folder;
    std::wstring uninstallKey;
    std::vector<std::wstring> links;
};

TEST_F(LanguageFolderCleanUp, TheLanguageFolderLiesUnderTheCommonApplicationData) {
    std::wstring path = L"old content";
    ASSERT_EQ(LMW_OK, instance->GetLanguageFolder(path));
    EXPECT_EQ(folder, path);
    EXPECT_FALSE(Exists(driverFolder));  // asked for, never created
}

TEST_F(LanguageFolderCleanUp, WithoutAFolderSucceedsAndLeavesTheUninstallKeyAlone) {
    Register(L"0409.dll");
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_TRUE(Registered(L"0409.dll"));
    EXPECT_EQ(0, driver.AddOnCalls(4));
}

TEST_F(LanguageFolderCleanUp, DeletesRegisteredFilesTheirValuesAndTheEmptyFolder) {
    MakeLanguageFolder();
    AddFile(L"0409.dll");
    AddFile(L"A.LMC");
    Register(L"0409.dll");
    Register(L"A.LMC");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_FALSE(InFolder(L"0409.dll"));
    EXPECT_FALSE(InFolder(L"A.LMC"));
    // Through a key opened for reading alone both deletions of values would fail.
    EXPECT_FALSE(Registered(L"0409.dll"));
    EXPECT_FALSE(Registered(L"A.LMC"));
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(pending.IsMarkedForDeletion(folder));
    // A second run finds nothing to do.
    EXPECT_EQ(LMW_OK, instance->CleanUp());
}

TEST_F(LanguageFolderCleanUp, AFileInUseIsMarkedForRestartAndItsValueRemoved) {
    MakeLanguageFolder();
    const std::wstring path = AddFile(L"0411.Res.dll");
    Register(L"0411.Res.dll");
    {
        HeldOpen held(path);
        EXPECT_EQ(LMW_OK, instance->CleanUp());
    }
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(pending.IsMarkedForDeletion(path));
    EXPECT_FALSE(Registered(L"0411.Res.dll"));
    // The folder still holds the file, so it goes at restart too.
    EXPECT_TRUE(pending.IsMarkedForDeletion(folder));
}

TEST_F(LanguageFolderCleanUp, AFileThatCanBeNeitherDeletedNorMarkedKeepsItsValue) {
    MakeLanguageFolder();
    const std::wstring path = AddFile(L"0411.Res.dll");
    AddFile(L"B.LMC");
    Register(L"0411.Res.dll");
    Register(L"B.LMC");
    {
        HeldOpen held(path);
        pending.Break();
        EXPECT_EQ(LMW_OK, instance->CleanUp());
    }
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(Registered(L"0411.Res.dll"));
    // The value after it is still reached.
    EXPECT_FALSE(InFolder(L"B.LMC"));
    EXPECT_FALSE(Registered(L"B.LMC"));
}

TEST_F(LanguageFolderCleanUp, AMissingFileKeepsItsValueAndTheNextIsStillDone) {
    MakeLanguageFolder();
    AddFile(L"0409.dll");
    Register(L"0407.dll");  // never installed
    Register(L"0409.dll");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_TRUE(Registered(L"0407.dll"));
    EXPECT_FALSE(Registered(L"0409.dll"));
    EXPECT_FALSE(InFolder(L"0409.dll"));
}

TEST_F(LanguageFolderCleanUp, AFolderWithOtherFilesStaysAndIsMarkedAfterTheRegisteredFiles) {
    MakeLanguageFolder();
    AddFile(L"0409.dll");
    AddFile(L"Notes.txt");
    Register(L"0409.dll");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_FALSE(InFolder(L"0409.dll"));
    EXPECT_TRUE(InFolder(L"Notes.txt"));
    EXPECT_TRUE(pending.IsMarkedForDeletion(folder));
}

TEST(LanguageFolderCleanUpAddOn, AModuleThatCannotDeleteValuesStillFinishes) {
    PendingRenamesGuard pending;
    TestDriver driver(L"RegAddOnNoDeleteValue.dll");
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    const std::wstring folder = std::wstring(kQuelmFolder) + L"\\" + driver.Name() + L"\\Language";
    MakeFolder(kQuelmFolder);
    MakeFolder(std::wstring(kQuelmFolder) + L"\\" + driver.Name());
    MakeFolder(folder);
    const std::wstring uninstallKey = driver.DriverKeyPath() + L"\\UnInstall\\Language";
    for (const wchar_t* name : {L"0409.dll", L"0411.dll"}) {
        lmwtest::WriteTextFile(folder + L"\\" + name, "x");
        lmwtest::SetString(uninstallKey, name, L"");
    }
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    for (const wchar_t* name : {L"0409.dll", L"0411.dll"}) {
        EXPECT_FALSE(Exists(folder + L"\\" + name)) << name;
        EXPECT_TRUE(lmwtest::ValueExists(uninstallKey, name)) << name;
    }
    lmwtest::DeleteFolderTree(std::wstring(kQuelmFolder) + L"\\" + driver.Name());
}

// An uninstall key that grants reading alone still names the files to delete; only their
// values stay. The sweep does not run, so an unregistered language file stays too.
TEST(LanguageFolderCleanUpAddOn, AKeyThatOpensForReadingOnlyStillNamesTheFiles) {
    PendingRenamesGuard pending;
    TestDriver driver(L"RegAddOnReadOnlyUninstall.dll");
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    instance->Initialized = 1;
    const std::wstring driverFolder = std::wstring(kQuelmFolder) + L"\\" + driver.Name();
    const std::wstring folder = driverFolder + L"\\Language";
    MakeFolder(kQuelmFolder);
    MakeFolder(driverFolder);
    MakeFolder(folder);
    const std::wstring uninstallKey = driver.DriverKeyPath() + L"\\UnInstall\\Language";
    for (const wchar_t* name : {L"0409.dll", L"Readme.txt"}) {  // the sweep keeps Readme.txt
        lmwtest::WriteTextFile(folder + L"\\" + name, "x");
        lmwtest::SetString(uninstallKey, name, L"");
    }
    lmwtest::WriteTextFile(folder + L"\\0411.dll", "x");  // the sweep would take it
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    for (const wchar_t* name : {L"0409.dll", L"Readme.txt"}) {
        EXPECT_FALSE(Exists(folder + L"\\" + name)) << name;
        EXPECT_TRUE(lmwtest::ValueExists(uninstallKey, name)) << name;
    }
    EXPECT_TRUE(Exists(folder + L"\\0411.dll"));
    EXPECT_TRUE(pending.IsMarkedForDeletion(folder));
    lmwtest::DeleteFolderTree(driverFolder);
}

// Names in the uninstall key that would lead out of the folder, or to the folder itself
// once the system has made a path of them (trailing dots and blanks dropped, device
// names): some point at a file planted in the driver's folder above it, which must
// survive. Nothing is marked for restart, and the value stays.
struct EscapingName {
    const char* what;
    const wchar_t* valueName;
    const wchar_t* plantedInDriverFolder;  // null: the name points at the driver folder
};

class LanguageFolderCleanUpEscapingName : public LanguageFolderCleanUp,
                                          public testing::WithParamInterface<EscapingName> {};

TEST_P(LanguageFolderCleanUpEscapingName, DeletesNothingOutsideAndKeepsTheValue) {
    const EscapingName& c = GetParam();
    MakeLanguageFolder();
    std::wstring victim = driverFolder;
    if (c.plantedInDriverFolder != nullptr) {
        victim += L"\\" + std::wstring(c.plantedInDriverFolder);
        lmwtest::WriteTextFile(victim, "not the library's");
    }
    std::wstring valueName = c.valueName;
    if (valueName == L"<absolute>") {
        valueName = victim;
    }
    Register(valueName);
    AddFile(L"0409.dll");
    Register(L"0409.dll");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_TRUE(Exists(victim));
    EXPECT_FALSE(pending.IsMarkedForDeletion(victim));
    EXPECT_TRUE(Registered(valueName));
    EXPECT_FALSE(Registered(L"0409.dll"));
    EXPECT_EQ(std::vector<std::wstring>(), Marks());  // the folder went, it was empty
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpEscapingName, testing::Values(
    EscapingName{"DotDotBackslash", L"..\\Victim.LMC", L"Victim.LMC"},
    EscapingName{"DotDotSlash", L"../Victim.LMC", L"Victim.LMC"},
    EscapingName{"Absolute", L"<absolute>", L"Victim.LMC"},
    EscapingName{"DriveRelative", L"C:Victim.LMC", L"Victim.LMC"},
    EscapingName{"DotDot", L"..", nullptr},
    EscapingName{"ThreeDots", L"...", nullptr},
    EscapingName{"DotDotBlank", L".. ", nullptr},
    EscapingName{"DotBlank", L". ", nullptr},
    EscapingName{"DotBlankDot", L". .", nullptr},
    EscapingName{"Nul", L"NUL", nullptr},
    EscapingName{"Con", L"CON", nullptr},
    EscapingName{"Com1", L"COM1", nullptr},
    EscapingName{"Aux", L"AUX", nullptr},
    EscapingName{"ConsoleInput", L"CONIN$", nullptr},
    EscapingName{"NulWithAnExtension", L"nul.txt", nullptr}),
    lmwtest::CaseName());

// A name that the system reads as another file of the folder ("foo." as "foo") names
// that file: it is deleted, and the value goes under its own name.
struct NormalisedName {
    const char* what;
    const wchar_t* valueName;
    const wchar_t* fileName;
};

class LanguageFolderCleanUpNormalisedName : public LanguageFolderCleanUp,
                                            public testing::WithParamInterface<NormalisedName> {};

TEST_P(LanguageFolderCleanUpNormalisedName, DeletesTheFileItNamesAndRemovesTheValue) {
    const NormalisedName& c = GetParam();
    MakeLanguageFolder();
    AddFile(c.fileName);
    Register(c.valueName);
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_FALSE(InFolder(c.fileName));
    EXPECT_FALSE(Registered(c.valueName));
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(std::vector<std::wstring>(), Marks());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpNormalisedName, testing::Values(
    NormalisedName{"TrailingDot", L"foo.", L"foo"},
    NormalisedName{"TrailingBlank", L"0409.dll ", L"0409.dll"},
    NormalisedName{"TrailingDotsAndBlanks", L"A.LMC. .", L"A.LMC"}),
    lmwtest::CaseName());

// A value name longer than the enumeration's buffer can name no file of the folder; the
// values after it are still reached.
class LanguageFolderCleanUpLongValueName : public LanguageFolderCleanUp,
                                           public testing::WithParamInterface<size_t> {};

TEST_P(LanguageFolderCleanUpLongValueName, IsPassedOver) {
    const std::wstring longName(GetParam(), L'm');
    MakeLanguageFolder();
    // Registered in the order in which they enumerate, the long name in the middle.
    for (const wchar_t* name : {L"0409.dll", longName.c_str(), L"zz.dll"}) {
        Register(name);
    }
    AddFile(L"0409.dll");
    AddFile(L"zz.dll");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_FALSE(InFolder(L"zz.dll"));
    EXPECT_FALSE(Registered(L"zz.dll"));
    EXPECT_FALSE(InFolder(L"0409.dll"));
    EXPECT_TRUE(Registered(longName));
    EXPECT_FALSE(Exists(folder));
}

// 260 characters are one too many for the buffer with its terminator; 16383 is the
// longest name the registry takes.
INSTANTIATE_TEST_SUITE_P(Lengths, LanguageFolderCleanUpLongValueName, testing::Values(260, 300, 16383),
                         [](const testing::TestParamInfo<size_t>& param) {
                             return "Characters" + std::to_string(param.param);
                         });

// Entries that a restart would not find as they are now: a link, which it would follow,
// and a folder, whose place anyone may take once it is gone. Neither is marked, and the
// value stays; only the language folder, which still holds them, is marked.
struct UnmarkableEntry {
    const char* what;
    enum Kind { LinkToAFolderOutside, PlainSubfolder, LinkToAHeldFileOutside } kind;
};

class LanguageFolderCleanUpUnmarkableEntry : public LanguageFolderCleanUp,
                                             public testing::WithParamInterface<UnmarkableEntry> {};

TEST_P(LanguageFolderCleanUpUnmarkableEntry, IsNeitherDeletedNorMarked) {
    const UnmarkableEntry& c = GetParam();
    MakeLanguageFolder();
    const std::wstring entry = folder + L"\\0409.dll";
    std::wstring survivor;
    std::unique_ptr<HeldOpen> held;
    switch (c.kind) {
    case UnmarkableEntry::LinkToAFolderOutside: {
        const std::wstring victims = elsewhere.Path() + L"Victims";
        MakeFolder(victims);
        survivor = victims + L"\\0409.dll";
        lmwtest::WriteTextFile(survivor, "someone else's");
        Link(victims, entry);
        break;
    }
    case UnmarkableEntry::PlainSubfolder:
        MakeFolder(entry);
        survivor = entry + L"\\Inner.txt";
        lmwtest::WriteTextFile(survivor, "x");
        break;
    case UnmarkableEntry::LinkToAHeldFileOutside:
        survivor = elsewhere.Path() + L"Precious.dll";
        lmwtest::WriteTextFile(survivor, "someone else's");
        Link(survivor, entry);
        held = std::make_unique<HeldOpen>(survivor);
        break;
    }
    Register(L"0409.dll");
    AddFile(L"A.LMC");
    Register(L"A.LMC");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    held.reset();
    EXPECT_TRUE(Exists(survivor));
    EXPECT_TRUE(Registered(L"0409.dll"));
    EXPECT_FALSE(InFolder(L"A.LMC"));
    EXPECT_FALSE(Registered(L"A.LMC"));
    EXPECT_EQ(MarkOfTheFolder(), Marks());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpUnmarkableEntry, testing::Values(
    UnmarkableEntry{"LinkToAFolderOutside", UnmarkableEntry::LinkToAFolderOutside},
    UnmarkableEntry{"PlainSubfolder", UnmarkableEntry::PlainSubfolder},
    UnmarkableEntry{"LinkToAHeldFileOutside", UnmarkableEntry::LinkToAHeldFileOutside}),
    lmwtest::CaseName());

// A file in use, and the folder that still holds a file, are marked for restart only
// when their owner is one whose files no other user can replace: the system, the
// administrators, the installer service or the process's own user (which Wine reports
// for every file, see AFileInUseIsMarkedForRestartAndItsValueRemoved).
struct OwnerCase {
    const char* what;
    const wchar_t* owner;
    bool marked;
};

class LanguageFolderCleanUpOwner : public LanguageFolderCleanUp,
                                   public testing::WithParamInterface<OwnerCase> {};

TEST_P(LanguageFolderCleanUpOwner, DecidesWhetherAnEntryInUseIsMarked) {
    const OwnerCase& c = GetParam();
    MakeLanguageFolder();
    const std::wstring path = AddFile(L"0411.Res.dll");
    Register(L"0411.Res.dll");
    AddFile(L"Notes.txt");  // keeps the folder
    ReportedOwner files(c.owner);
    {
        HeldOpen held(path);
        EXPECT_EQ(LMW_OK, instance->CleanUp(files));
    }
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(!c.marked, Registered(L"0411.Res.dll"));
    const std::vector<std::wstring> marks = {L"\\??\\" + path, L"\\??\\" + folder};
    EXPECT_EQ(c.marked ? marks : std::vector<std::wstring>(), Marks());
}

INSTANTIATE_TEST_SUITE_P(Owners, LanguageFolderCleanUpOwner, testing::Values(
    OwnerCase{"LocalSystem", L"S-1-5-18", true},
    OwnerCase{"Administrators", L"S-1-5-32-544", true},
    OwnerCase{"TrustedInstaller", L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", true},
    OwnerCase{"AnotherUser", kAnotherUser, false},
    OwnerCase{"Users", L"S-1-5-32-545", false},
    OwnerCase{"Everyone", L"S-1-1-0", false},
    OwnerCase{"AnotherServiceThanTheInstaller", L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478465", false},
    OwnerCase{"Unreadable", L"", false}),
    lmwtest::CaseName());

TEST_F(LanguageFolderCleanUp, WithoutAnUninstallKeyTheSweepDeletesLanguageFilesOnly) {
    MakeLanguageFolder();
    const std::vector<std::wstring> deleted = {L"x.lmc", L"X.Lmc", L"0804.foo.dll", L"aB0f.txt"};
    const std::vector<std::wstring> kept = {L"CABINFODEF.XML", L"040.dll", L"0g09.dll", L"0409",
                                            L"x.lmc.bak", L"0409x.dll"};
    for (const auto& name : deleted) {
        AddFile(name);
    }
    for (const auto& name : kept) {
        AddFile(name);
    }
    MakeFolder(folder + L"\\0410.sub");  // a matching folder is not removed
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    for (const auto& name : deleted) {
        EXPECT_FALSE(InFolder(name)) << std::string(name.begin(), name.end());
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(InFolder(name)) << std::string(name.begin(), name.end());
    }
    EXPECT_TRUE(InFolder(L"0410.sub"));
    // After the sweep nothing is marked for restart.
    EXPECT_FALSE(pending.IsMarkedForDeletion(folder));
    EXPECT_FALSE(pending.IsMarkedForDeletion(folder + L"\\0409"));
}

TEST_F(LanguageFolderCleanUp, TheSweepRemovesTheFolderWhenItEmptiesIt) {
    MakeLanguageFolder();
    AddFile(L"Lang.LMC");
    AddFile(L"0411.wat");
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_FALSE(Exists(folder));
    EXPECT_TRUE(Exists(driverFolder));
}

TEST_F(LanguageFolderCleanUp, AnAddOnModuleWithoutEntriesLeadsToTheSweep) {
    TestDriver bare(L"RegAddOnNone.dll");
    std::unique_ptr<CLMWrapper> other = bare.MakeInstance();
    other->Initialized = 1;
    other->DriverName = driver.Name();
    MakeLanguageFolder();
    AddFile(L"Lang.LMC");
    EXPECT_EQ(LMW_OK, other->CleanUp());
    EXPECT_FALSE(Exists(folder));
}

TEST_F(LanguageFolderCleanUp, TheSweepDeletesNothingForAnInstanceNotInitialized) {
    MakeLanguageFolder();
    AddFile(L"Lang.LMC");
    instance->Initialized = 0;
    EXPECT_EQ(LMW_E_FAIL, instance->DeleteLanguageFiles(folder));
    EXPECT_TRUE(InFolder(L"Lang.LMC"));
}

// Wine cannot make a deletion throw; the stand-in for the file system does.
class ThrowingDeletion : public lmw::FileOperations {
public:
    lmw::Removal RemoveFile(const std::wstring&, const std::wstring&) const override {
        throw std::runtime_error("deletion");
    }
};

TEST_F(LanguageFolderCleanUp, TheSweepEndedByAnExceptionStillSucceeds) {
    MakeLanguageFolder();
    AddFile(L"Lang.LMC");
    ThrowingDeletion files;
    EXPECT_EQ(LMW_OK, instance->DeleteLanguageFiles(folder, files));
    EXPECT_TRUE(Exists(folder));
}

// Planted links: the language folder or the driver's folder made a link to a folder
// elsewhere that holds files the clean-up would otherwise delete.
struct PlantedLink {
    const char* what;
    bool driverFolderIsTheLink;  // else the language folder itself
    bool registered;             // the files are in the uninstall key; else the sweep
    bool held;                   // the link held open without sharing, so it cannot be pinned
};

class LanguageFolderCleanUpPlantedLink : public LanguageFolderCleanUp,
                                         public testing::WithParamInterface<PlantedLink> {};

TEST_P(LanguageFolderCleanUpPlantedLink, DeletesNothingAndLeavesTheLink) {
    const PlantedLink& c = GetParam();
    std::wstring victims = elsewhere.Path() + L"Language";
    MakeFolder(victims);
    MakeFolder(kQuelmFolder);
    if (c.driverFolderIsTheLink) {
        Link(elsewhere.Path().substr(0, elsewhere.Path().size() - 1), driverFolder);
    } else {
        MakeFolder(driverFolder);
        Link(victims, folder);
    }
    for (const wchar_t* name : {L"0409.dll", L"Lang.LMC"}) {
        lmwtest::WriteTextFile(victims + L"\\" + name, "someone else's");
        if (c.registered) {
            Register(name);
        }
    }
    ASSERT_TRUE(InFolder(L"0409.dll"));  // the link leads there
    {
        std::unique_ptr<HeldOpen> held;
        if (c.held) {
            held = std::make_unique<HeldOpen>(c.driverFolderIsTheLink ? driverFolder : folder);
        }
        EXPECT_EQ(LMW_E_FAIL, instance->CleanUp());
    }
    EXPECT_TRUE(Exists(victims + L"\\0409.dll"));
    EXPECT_TRUE(Exists(victims + L"\\Lang.LMC"));
    EXPECT_TRUE(Exists(c.driverFolderIsTheLink ? driverFolder : folder));
    if (c.registered) {
        EXPECT_TRUE(Registered(L"0409.dll"));
    }
    EXPECT_FALSE(pending.IsMarkedForDeletion(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpPlantedLink, testing::Values(
    PlantedLink{"LanguageFolderRegistered", false, true, false},
    PlantedLink{"LanguageFolderSwept", false, false, false},
    PlantedLink{"DriverFolderRegistered", true, true, false},
    PlantedLink{"DriverFolderSwept", true, false, false},
    PlantedLink{"LanguageFolderHeld", false, true, true},
    PlantedLink{"DriverFolderHeld", true, true, true}),
    lmwtest::CaseName());

// The QUELM folder that every driver shares, made a link for the length of one test: the
// real one is moved aside and put back. Only this program's tests use it, one at a time.
class QuelmFolderAsLink {
public:
    QuelmFolderAsLink(const std::wstring& target, const std::wstring& asideName)
        : aside_(std::wstring(kQuelmFolder) + L"." + asideName) {
        moved_ = Exists(kQuelmFolder) && MoveFileW(kQuelmFolder, aside_.c_str()) != FALSE;
        lmwtest::MakeHostLink(target, kQuelmFolder);
    }
    ~QuelmFolderAsLink() {
        lmwtest::RemoveHostLink(kQuelmFolder);
        if (moved_) {
            MoveFileW(aside_.c_str(), kQuelmFolder);
        }
    }
    QuelmFolderAsLink(const QuelmFolderAsLink&) = delete;
    QuelmFolderAsLink& operator=(const QuelmFolderAsLink&) = delete;

private:
    std::wstring aside_;
    bool moved_ = false;
};

TEST_F(LanguageFolderCleanUp, AQuelmFolderThatIsALinkIsRefused) {
    const std::wstring victims = elsewhere.Path() + driver.Name() + L"\\Language";
    MakeFolder(elsewhere.Path() + driver.Name());
    MakeFolder(victims);
    lmwtest::WriteTextFile(victims + L"\\Lang.LMC", "someone else's");
    Register(L"Lang.LMC");
    {
        QuelmFolderAsLink link(elsewhere.Path().substr(0, elsewhere.Path().size() - 1), driver.Name());
        ASSERT_TRUE(InFolder(L"Lang.LMC"));
        EXPECT_EQ(LMW_E_FAIL, instance->CleanUp());
    }
    EXPECT_TRUE(Exists(victims + L"\\Lang.LMC"));
    EXPECT_TRUE(Registered(L"Lang.LMC"));
    EXPECT_FALSE(Exists(std::wstring(kQuelmFolder) + L"." + driver.Name()));
}

// Any user may hold one of the folders without sharing, so that the clean-up cannot keep
// it from being renamed; it is checked all the same, and each file through its own handle.
struct HeldFolder {
    const char* what;
    enum Which { CommonApplicationData, Quelm, DriverFolder, LanguageFolder } which;
};

class LanguageFolderCleanUpHeldFolder : public LanguageFolderCleanUp,
                                        public testing::WithParamInterface<HeldFolder> {};

TEST_P(LanguageFolderCleanUpHeldFolder, StillDeletesTheRegisteredFiles) {
    const HeldFolder& c = GetParam();
    MakeLanguageFolder();
    for (const wchar_t* name : {L"0409.dll", L"A.LMC"}) {
        AddFile(name);
        Register(name);
    }
    const std::wstring paths[] = {L"C:\\ProgramData", kQuelmFolder, driverFolder, folder};
    {
        HeldOpen held(paths[c.which]);
        EXPECT_EQ(LMW_OK, instance->CleanUp());
    }
    for (const wchar_t* name : {L"0409.dll", L"A.LMC"}) {
        EXPECT_FALSE(InFolder(name)) << c.what;
        EXPECT_FALSE(Registered(name)) << c.what;
    }
    // A folder held open cannot be removed; it goes at restart.
    const bool languageFolderHeld = c.which == HeldFolder::LanguageFolder;
    EXPECT_EQ(languageFolderHeld, Exists(folder));
    EXPECT_EQ(languageFolderHeld ? MarkOfTheFolder() : std::vector<std::wstring>(), Marks());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpHeldFolder, testing::Values(
    HeldFolder{"CommonApplicationData", HeldFolder::CommonApplicationData},
    HeldFolder{"Quelm", HeldFolder::Quelm},
    HeldFolder{"DriverFolder", HeldFolder::DriverFolder},
    HeldFolder{"LanguageFolder", HeldFolder::LanguageFolder}),
    lmwtest::CaseName());

// "Language" as a plain file: there is nothing in it to delete, and it is marked for
// restart under the rule for any entry in use. A link to a file elsewhere is refused.
struct LanguageFile {
    const char* what;
    bool linkToAFileOutside;
    bool registered;       // an uninstall key names a file; else the sweep runs
    const wchar_t* owner;  // reported by a stand-in; null: as Wine reports it
    int result;
    bool marked;
};

class LanguageFolderCleanUpLanguageFile : public LanguageFolderCleanUp,
                                          public testing::WithParamInterface<LanguageFile> {};

TEST_P(LanguageFolderCleanUpLanguageFile, IsLeftAloneOrMarked) {
    const LanguageFile& c = GetParam();
    MakeFolder(kQuelmFolder);
    MakeFolder(driverFolder);
    std::wstring survivor = folder;
    if (c.linkToAFileOutside) {
        survivor = elsewhere.Path() + L"Precious.dll";
        lmwtest::WriteTextFile(survivor, "someone else's");
        Link(survivor, folder);
    } else {
        lmwtest::WriteTextFile(folder, "not a folder");
    }
    if (c.registered) {
        Register(L"0409.dll");
    }
    ReportedOwner reported(c.owner != nullptr ? c.owner : L"");
    lmw::FileOperations real;
    const lmw::FileOperations& files = c.owner != nullptr ? reported : real;
    EXPECT_EQ(c.result, instance->CleanUp(files));
    EXPECT_TRUE(Exists(survivor));
    if (c.registered) {
        EXPECT_TRUE(Registered(L"0409.dll"));
    }
    EXPECT_EQ(c.marked ? MarkOfTheFolder() : std::vector<std::wstring>(), Marks());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpLanguageFile, testing::Values(
    LanguageFile{"Registered", false, true, nullptr, LMW_OK, true},
    LanguageFile{"Swept", false, false, nullptr, LMW_OK, false},
    LanguageFile{"RegisteredOfAnotherOwner", false, true, kAnotherUser, LMW_OK, false},
    LanguageFile{"LinkToAFileOutside", true, true, nullptr, LMW_E_FAIL, false}),
    lmwtest::CaseName());

// Wine cannot hide a link from the attribute check; this stand-in does, so the check of
// where the folder really lies is shown on its own.
class HiddenLinks : public lmw::FileOperations {
public:
    DWORD Attributes(const std::wstring& path) const override {
        const DWORD attributes = FileOperations::Attributes(path);
        return attributes == INVALID_FILE_ATTRIBUTES ? attributes
                                                     : attributes & ~FILE_ATTRIBUTE_REPARSE_POINT;
    }
};

// The language folder itself a link, or a real folder held open without sharing beneath
// a driver folder that is a link.
struct HiddenLink {
    const char* what;
    bool driverFolderIsTheLink;  // and the language folder is held; else it is the link
};

class LanguageFolderCleanUpHiddenLink : public LanguageFolderCleanUp,
                                        public testing::WithParamInterface<HiddenLink> {};

TEST_P(LanguageFolderCleanUpHiddenLink, AFolderThatResolvesElsewhereIsRefusedEvenWhenItLooksPlain) {
    const HiddenLink& c = GetParam();
    const std::wstring victims = elsewhere.Path() + L"Language";
    MakeFolder(victims);
    MakeFolder(kQuelmFolder);
    if (c.driverFolderIsTheLink) {
        Link(elsewhere.Path().substr(0, elsewhere.Path().size() - 1), driverFolder);
    } else {
        MakeFolder(driverFolder);
        Link(victims, folder);
    }
    lmwtest::WriteTextFile(victims + L"\\Lang.LMC", "someone else's");
    Register(L"Lang.LMC");
    HiddenLinks files;
    ASSERT_EQ(FILE_ATTRIBUTE_DIRECTORY, files.Attributes(folder) & FILE_ATTRIBUTE_DIRECTORY);
    {
        std::unique_ptr<HeldOpen> held;
        if (c.driverFolderIsTheLink) {
            held = std::make_unique<HeldOpen>(folder);
        }
        EXPECT_EQ(LMW_E_FAIL, instance->CleanUp(files));
    }
    EXPECT_TRUE(Exists(victims + L"\\Lang.LMC"));
    EXPECT_TRUE(Registered(L"Lang.LMC"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFolderCleanUpHiddenLink, testing::Values(
    HiddenLink{"LanguageFolder", false},
    HiddenLink{"DriverFolderWithTheLanguageFolderHeld", true}),
    lmwtest::CaseName());

// A link to a file elsewhere, planted inside the folder. Wine shows it as the file
// itself, and deleting it by name there would delete its target; so it is left alone,
// and a registered one keeps its value, as a file that stays does.
class LanguageFolderCleanUpFileLink : public LanguageFolderCleanUp,
                                      public testing::WithParamInterface<bool> {};

TEST_P(LanguageFolderCleanUpFileLink, NeverReachesItsTarget) {
    const bool registered = GetParam();
    const std::wstring target = elsewhere.Path() + L"Precious.dll";
    lmwtest::WriteTextFile(target, "someone else's");
    MakeLanguageFolder();
    Link(target, folder + L"\\0409.dll");
    AddFile(L"0411.dll");
    if (registered) {
        Register(L"0409.dll");
        Register(L"0411.dll");
    }
    EXPECT_EQ(LMW_OK, instance->CleanUp());
    EXPECT_TRUE(Exists(target));
    EXPECT_FALSE(InFolder(L"0411.dll"));
    EXPECT_FALSE(pending.IsMarkedForDeletion(folder + L"\\0409.dll"));
    if (registered) {
        EXPECT_TRUE(Registered(L"0409.dll"));
        EXPECT_FALSE(Registered(L"0411.dll"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LanguageFolderCleanUpFileLink, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Registered" : "Swept");
                         });

}  // namespace
