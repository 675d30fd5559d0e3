#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

#include "ModulesAllocationFailure.h"
#include "ModulesComCalls.h"
#include "ModulesDefinitionText.h"
#include "ModulesTreeDump.h"
#include "modules/CLMCFWrapper.h"
#include "support/CaseName.h"
#include "support/TestDriver.h"
#include "support/TestFiles.h"

namespace {

using lmwtest::ComCallLog;
using lmwtest::Definition;
using lmwtest::DumpTree;
using Files = std::vector<std::pair<std::wstring, std::string>>;  // name, text with {NS}

constexpr const wchar_t kFallback[] = L"CABINFODEF.XML";
constexpr HRESULT kInsufficientBuffer = static_cast<HRESULT>(0x8007007A);

// A root that notes every node adopted at the top level in the COM call log.
class NotingRoot : public StringComposite {
public:
    NotingRoot() : StringComposite(L"Language") {}
    HRESULT Add(StringComponent* child) override {
        ComCallLog::Note('A');
        return StringComposite::Add(child);
    }
};

class DefinitionLoading : public testing::Test {
protected:
    void WriteFiles(const Files& files) const {
        for (const auto& [name, text] : files) {
            lmwtest::WriteTextFile(folder.Path() + name, lmwtest::WithNamespace(text));
        }
    }
    void ListModules(const std::vector<std::wstring>& names) {
        for (const std::wstring& name : names) {
            list.ModulePaths.push_back(folder.Path() + name);
        }
    }

    lmwtest::TestFolder folder;
    CLMCFWrapper list;
};

struct LoadingCase {
    const char* what;
    Files files;
    std::vector<std::wstring> modules;  // names in the test folder
    int notRegShortcut;
    HRESULT result;
    const wchar_t* tree;
};

class DefinitionLoadingTree : public DefinitionLoading, public testing::WithParamInterface<LoadingCase> {};

TEST_P(DefinitionLoadingTree, AppendsEveryModulesDefinitionInModuleOrder) {
    WriteFiles(GetParam().files);
    ListModules(GetParam().modules);
    StringComposite root(L"Language");
    EXPECT_EQ(GetParam().result, list.ReadInformation(&root, GetParam().notRegShortcut));
    EXPECT_EQ(GetParam().tree, DumpTree(root));
}

const std::string kSharedDefinition = Definition("<Shared/>");

INSTANTIATE_TEST_SUITE_P(Cases, DefinitionLoadingTree, testing::Values(
    LoadingCase{"NoModules", {}, {}, 0, S_OK, L"Language()"},
    LoadingCase{"TwoModulesInListOrder",
                {{L"A.xml", Definition("<Section Name='A'><K>1</K></Section>")}, {L"B.xml", Definition("<B/>")}},
                {L"B.LMC", L"A.LMC"}, 0, S_OK, L"Language(B,A(K(1)))"},
    LoadingCase{"LastModuleTakenDecidesSuccess",
                {{L"B.xml", Definition("<B/>")}}, {L"A.LMC", L"B.LMC"}, 0, S_OK, L"Language(B)"},
    LoadingCase{"LastModuleFailingDecidesFailure",
                {{L"A.xml", Definition("<A/>")}}, {L"A.LMC", L"B.LMC"}, 0, E_FAIL, L"Language(A)"},
    LoadingCase{"NodesOfAFailedDefinitionStay",
                {{L"A.xml", Definition("<X>1</X><!-- c --><Y/>")}, {L"B.xml", Definition("<B/>")}},
                {L"A.LMC", L"B.LMC"}, 0, S_OK, L"Language(X(1),B)"},
    LoadingCase{"FallbackForAMissingDefinition",
                {{kFallback, kSharedDefinition}}, {L"A.LMC"}, 0, S_OK, L"Language(Shared)"},
    LoadingCase{"FallbackForEveryModuleWithoutDefinition",
                {{kFallback, kSharedDefinition}, {L"Z.xml", Definition("<Z/>")}},
                {L"X.LMC", L"Y.LMC", L"Z.LMC"}, 0, S_OK, L"Language(Shared,Shared,Z)"},
    LoadingCase{"FallbackForAWrongNamespace",
                {{L"A.xml", "<Module xmlns='{NS-CASE}'><A/></Module>"}, {kFallback, kSharedDefinition}},
                {L"A.LMC"}, 0, S_OK, L"Language(Shared)"},
    LoadingCase{"FallbackAfterTheNodesOfAFailedDefinition",
                {{L"A.xml", Definition("<X>1</X><?pi?>")}, {kFallback, kSharedDefinition}},
                {L"A.LMC"}, 0, S_OK, L"Language(X(1),Shared)"},
    LoadingCase{"FailingFallbackGivesTheModulesResult",
                {{kFallback, Definition("<F/><!-- c -->")}}, {L"A.LMC"}, 0, E_INVALIDARG, L"Language(F)"},
    LoadingCase{"DefinitionNamedAfterTheBaseName",
                {{L"Lang.0411.xml", Definition("<Japanese/>")}, {L"Lang.xml", Definition("<Wrong/>")},
                 {L"Plain.xml", Definition("<Plain/>")}},
                {L"Lang.0411.LMC", L"Plain"}, 0, S_OK, L"Language(Japanese,Plain)"},
    LoadingCase{"FolderAloneReadsDotXml",
                {{L".xml", Definition("<Dot/>")}, {kFallback, kSharedDefinition}},
                {L""}, 0, S_OK, L"Language(Dot)"},
    LoadingCase{"FolderAloneFallsBack", {{kFallback, kSharedDefinition}}, {L""}, 0, S_OK, L"Language(Shared)"},
    LoadingCase{"ShortcutFlagReachesTheParser",
                {{L"A.xml", Definition("<Section Name='ShortcutInfo.Strings'/><Section Name='Kept'/>")}},
                {L"A.LMC"}, 1, S_OK, L"Language(Kept)"},
    LoadingCase{"BaseNameWithoutRoomForTheExtensionEndsTheRead",
                {{L"A.xml", Definition("<A/>")}, {L"B.xml", Definition("<B/>")}},
                {L"A.LMC", std::wstring(252, L'n') + L".LMC", L"B.LMC"}, 0, kInsufficientBuffer,
                L"Language(A)"},
    LoadingCase{"BaseNameTooLongToSplitFailsItsModuleOnly",
                {{L"A.xml", Definition("<A/>")}, {L"B.xml", Definition("<B/>")}},
                {L"A.LMC", std::wstring(256, L'n') + L".LMC", L"B.LMC"}, 0, S_OK, L"Language(A,B)"},
    LoadingCase{"BaseNameTooLongToSplitInTheLastModule",
                {{L"A.xml", Definition("<A/>")}},
                {L"A.LMC", std::wstring(256, L'n') + L".LMC"}, 0, E_FAIL, L"Language(A)"},
    LoadingCase{"FolderTooLongToSplitFailsItsModuleOnly",
                {{L"A.xml", Definition("<A/>")}, {kFallback, kSharedDefinition}},
                {std::wstring(256, L'f') + L"\\A.LMC", L"A.LMC"}, 0, S_OK, L"Language(A)"}),
    lmwtest::CaseName());

TEST_F(DefinitionLoading, RefusesANullRoot) {
    ListModules({L"A.LMC"});
    EXPECT_EQ(E_INVALIDARG, list.ReadInformation(nullptr, 0));
}

TEST_F(DefinitionLoading, ReadsTheModulesTheIniFileLists) {
    lmwtest::TestDriver driver;
    driver.SetDriverIni(L"LMCModuleI", L"A.LMC,B.LMC");
    lmwtest::WriteTextFile(driver.Folder() + L"A.xml", Definition("<LangID Region='J'>0411</LangID>"));
    lmwtest::WriteTextFile(driver.Folder() + L"B.xml", Definition("<LangID>0409</LangID>"));
    ASSERT_EQ(S_OK, list.Init(driver.IniPath().c_str()));
    StringComposite root(L"Language");
    EXPECT_EQ(S_OK, list.ReadInformation(&root, 0));
    EXPECT_EQ(L"Language(LangID:J(0411),LangID(0409))", DumpTree(root));
}

// A definition name of 255 characters only fits a path the document service can open at
// the root of a drive.
class RootDefinition {
public:
    explicit RootDefinition(size_t baseNameLength) {
        base_ = L"C:\\" + lmwtest::UniqueTestName();
        base_.resize(3 + baseNameLength, L'x');
        lmwtest::WriteTextFile(base_ + L".xml", Definition("<Long/>"));
    }
    ~RootDefinition() { DeleteFileW((base_ + L".xml").c_str()); }
    RootDefinition(const RootDefinition&) = delete;
    RootDefinition& operator=(const RootDefinition&) = delete;
    std::wstring Module() const { return base_ + L".LMC"; }

private:
    std::wstring base_;
};

TEST_F(DefinitionLoading, ReadsADefinitionWhoseBaseNameHas251Characters) {
    RootDefinition definition(251);
    list.ModulePaths.push_back(definition.Module());
    StringComposite root(L"Language");
    EXPECT_EQ(S_OK, list.ReadInformation(&root, 0));
    EXPECT_EQ(L"Language(Long)", DumpTree(root));
}

TEST_F(DefinitionLoading, RunningOutOfMemoryStopsTheRead) {
    WriteFiles({{L"A.xml", Definition("<A/>")}});
    ListModules({L"A.LMC"});
    StringComposite root(L"Language");
    HRESULT hr = S_OK;
    {
        lmwtest::FailingAllocations failing;
        hr = list.ReadInformation(&root, 0);
    }
    EXPECT_EQ(E_OUTOFMEMORY, hr);
    EXPECT_EQ(L"Language()", DumpTree(root));
}

TEST_F(DefinitionLoading, APathTheServiceCannotBeGivenStopsTheReadAndGivesComBack) {
    WriteFiles({{L"A.xml", Definition("<A/>")}, {L"B.xml", Definition("<B/>")}});
    ListModules({L"A.LMC", L"B.LMC"});
    ComCallLog log;
    ComCallLog::FailStringAllocation();
    NotingRoot root;
    EXPECT_EQ(E_UNEXPECTED, list.ReadInformation(&root, 0));
    EXPECT_EQ(L"Language()", DumpTree(root));
    EXPECT_EQ("IU", ComCallLog::Events());
}

struct ComCase {
    const char* what;
    Files files;
    std::vector<std::wstring> modules;
    // I and U for CoInitialize and CoUninitialize, A for a node added to the root.
    const char* events;
};

class DefinitionLoadingCom : public DefinitionLoading, public testing::WithParamInterface<ComCase> {};

TEST_P(DefinitionLoadingCom, InitialisesComOnAFreshThreadForEachModuleAlone) {
    WriteFiles(GetParam().files);
    ListModules(GetParam().modules);
    ASSERT_EQ(-1, lmwtest::CurrentApartment());
    ComCallLog log;
    NotingRoot root;
    list.ReadInformation(&root, 0);
    EXPECT_EQ(GetParam().events, ComCallLog::Events());
    for (HRESULT result : ComCallLog::InitializeResults()) {
        EXPECT_EQ(S_OK, result);
    }
    EXPECT_EQ(-1, lmwtest::CurrentApartment());
}

INSTANTIATE_TEST_SUITE_P(Cases, DefinitionLoadingCom, testing::Values(
    ComCase{"TwoDefinitions", {{L"A.xml", Definition("<A/>")}, {L"B.xml", Definition("<B/>")}},
            {L"A.LMC", L"B.LMC"}, "IAUIAU"},
    // A second load gives up the first one with its COM initialisation.
    ComCase{"Fallback", {{kFallback, kSharedDefinition}}, {L"A.LMC"}, "IUIAU"},
    ComCase{"NothingToRead", {}, {L"A.LMC"}, "IUIU"}),
    lmwtest::CaseName());

TEST_F(DefinitionLoading, LeavesAMultithreadedThreadAsItWas) {
    WriteFiles({{L"A.xml", Definition("<A/>")}, {kFallback, kSharedDefinition}});
    ListModules({L"A.LMC", L"B.LMC"});
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    {
        ComCallLog log;
        NotingRoot root;
        EXPECT_EQ(S_OK, list.ReadInformation(&root, 0));
        EXPECT_EQ(L"Language(A,Shared)", DumpTree(root));
        EXPECT_EQ("IAIIA", ComCallLog::Events());
        for (HRESULT result : ComCallLog::InitializeResults()) {
            EXPECT_EQ(RPC_E_CHANGED_MODE, result);
        }
    }
    EXPECT_EQ(APTTYPE_MTA, lmwtest::CurrentApartment());
    CoUninitialize();
}

}  // namespace
