#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModulesAllocationFailure.h"
#include "ModulesTreeDump.h"
#include "modules/StringTree.h"

namespace {

// Nodes that note their destruction, so that ownership can be seen.
std::vector<std::wstring> destroyed;

class CountedLeaf : public StringComponent {
public:
    explicit CountedLeaf(std::wstring value) : StringComponent(std::move(value)) {}
    ~CountedLeaf() override { destroyed.push_back(GetValue()); }
};

class CountedInner : public StringComposite {
public:
    explicit CountedInner(std::wstring value) : StringComposite(std::move(value)) {}
    ~CountedInner() override { destroyed.push_back(GetValue()); }
};

class StringTree : public testing::Test {
protected:
    void SetUp() override { destroyed.clear(); }
};

TEST_F(StringTree, TellsLeavesFromInnerNodesByTheirChildList) {
    StringComponent leaf(L"");
    StringComposite inner(L"Language");
    EXPECT_EQ(nullptr, leaf.GetChildren());
    ASSERT_NE(nullptr, inner.GetChildren());
    EXPECT_TRUE(inner.GetChildren()->empty());
    EXPECT_EQ(L"", leaf.GetValue());
    EXPECT_EQ(L"Language", inner.GetValue());
}

TEST_F(StringTree, KeepsChildrenInCallOrderAndDestroysEachOnce) {
    {
        StringComposite root(L"Root");
        EXPECT_EQ(S_OK, root.Add(new CountedLeaf(L"b")));
        EXPECT_EQ(S_OK, root.Add(new CountedLeaf(L"a")));
        EXPECT_EQ(S_OK, root.Add(new CountedLeaf(L"b")));
        EXPECT_EQ(L"Root(b,a,b)", lmwtest::DumpTree(root));
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"a", L"b"}), destroyed);
}

TEST_F(StringTree, DestroysADeepTreeDepthFirstInListOrder) {
    {
        StringComposite root(L"Root");
        auto* first = new CountedInner(L"1");
        auto* deeper = new CountedInner(L"1.1");
        ASSERT_EQ(S_OK, deeper->Add(new CountedLeaf(L"1.1.1")));
        ASSERT_EQ(S_OK, first->Add(deeper));
        ASSERT_EQ(S_OK, first->Add(new CountedLeaf(L"1.2")));
        ASSERT_EQ(S_OK, root.Add(first));
        ASSERT_EQ(S_OK, root.Add(new CountedInner(L"2")));
        EXPECT_EQ(L"Root(1(1.1(1.1.1),1.2),2())", lmwtest::DumpTree(root));
    }
    // A node notes itself before its own children go.
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"1.1", L"1.1.1", L"1.2", L"2"}), destroyed);
}

TEST_F(StringTree, ALeafRefusesAChildAndLeavesItToTheCaller) {
    auto child = std::make_unique<CountedLeaf>(L"child");
    {
        CountedLeaf leaf(L"leaf");
        EXPECT_EQ(E_FAIL, leaf.Add(child.get()));
        EXPECT_EQ(nullptr, leaf.GetChildren());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"leaf"}), destroyed);
    child.reset();
    EXPECT_EQ((std::vector<std::wstring>{L"leaf", L"child"}), destroyed);
}

TEST_F(StringTree, SkipsANullEntryOnDestruction) {
    {
        StringComposite root(L"Root");
        ASSERT_EQ(S_OK, root.Add(new CountedLeaf(L"a")));
        ASSERT_EQ(S_OK, root.Add(nullptr));
        ASSERT_EQ(S_OK, root.Add(new CountedLeaf(L"c")));
        EXPECT_EQ(L"Root(a,<null>,c)", lmwtest::DumpTree(root));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"c"}), destroyed);
}

TEST_F(StringTree, AnAppendThatRunsOutOfMemoryAdoptsNothing) {
    auto child = std::make_unique<CountedLeaf>(L"child");
    {
        StringComposite root(L"Root");
        HRESULT hr = S_OK;
        {
            lmwtest::FailingAllocations failing;
            hr = root.Add(child.get());
        }
        EXPECT_EQ(E_UNEXPECTED, hr);
        EXPECT_TRUE(root.GetChildren()->empty());
    }
    EXPECT_TRUE(destroyed.empty());
}

}  // namespace
