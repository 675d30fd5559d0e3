#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ModulesAllocationFailure.h"
#include "xml/CXmlNamespaceManager.h"

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

TEST(NamespaceManager, KeepsPairsInRegistrationOrderAndTakesTheEmptyPrefixAsDefault) {
    CXmlNamespaceManager manager;
    EXPECT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:v"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"", L"urn:u"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"a", L"urn:w"));
    EXPECT_EQ((Pairs{{L"p", L"urn:v"}, {L"", L"urn:u"}, {L"a", L"urn:w"}}), *manager.Pairs);
    std::wstring uri;
    EXPECT_EQ(S_OK, manager.GetDefaultNamespace(&uri));
    EXPECT_EQ(L"urn:u", uri);
    // The flag map is ordered by prefix, then URI; registration sets each flag to 1.
    std::vector<std::pair<Pairs::value_type, int>> flags(manager.PairFlags->begin(),
                                                         manager.PairFlags->end());
    EXPECT_EQ((std::vector<std::pair<Pairs::value_type, int>>{
                  {{L"", L"urn:u"}, 1}, {{L"a", L"urn:w"}, 1}, {{L"p", L"urn:v"}, 1}}),
              flags);
}

TEST(NamespaceManager, RegistersAPairOnceButTheSamePrefixWithAnotherUriAgain) {
    CXmlNamespaceManager manager;
    EXPECT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:v"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:v"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:V"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"q", L"urn:v"));
    EXPECT_EQ((Pairs{{L"p", L"urn:v"}, {L"p", L"urn:V"}, {L"q", L"urn:v"}}), *manager.Pairs);
    EXPECT_EQ(3u, manager.PairFlags->size());

    // Look-ups find the first registered pair.
    std::wstring found;
    int flag = 0;
    EXPECT_EQ(S_OK, manager.GetNamespaceURI(L"p", &found, &flag));
    EXPECT_EQ(L"urn:v", found);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(S_OK, manager.GetPrefix(L"urn:v", &found, nullptr));
    EXPECT_EQ(L"p", found);
    EXPECT_EQ(S_OK, manager.GetPrefix(L"urn:V", &found, &flag));
    EXPECT_EQ(L"p", found);
}

TEST(NamespaceManager, ALaterDefaultDeclarationReplacesTheDefaultNamespace) {
    CXmlNamespaceManager manager;
    EXPECT_EQ(S_OK, manager.AddNamespace(L"", L"urn:first"));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"", L"urn:second"));
    std::wstring uri;
    EXPECT_EQ(S_OK, manager.GetDefaultNamespace(&uri));
    EXPECT_EQ(L"urn:second", uri);
    EXPECT_EQ(S_OK, manager.GetNamespaceURI(L"", &uri, nullptr));
    EXPECT_EQ(L"urn:first", uri);
}

TEST(NamespaceManager, AnswersSFalseAndLeavesTheOutputWhenNothingMatches) {
    CXmlNamespaceManager manager;
    std::wstring text = L"untouched";
    int flag = 7;
    EXPECT_EQ(S_FALSE, manager.GetDefaultNamespace(&text));
    EXPECT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:v"));
    EXPECT_EQ(S_FALSE, manager.GetDefaultNamespace(&text));
    EXPECT_EQ(S_FALSE, manager.GetPrefix(L"URN:V", &text, &flag));
    EXPECT_EQ(S_FALSE, manager.GetNamespaceURI(L"P", &text, &flag));
    EXPECT_EQ(S_FALSE, manager.SetNamespaceFlag(L"p", L"urn:w"));
    EXPECT_EQ(S_OK, manager.SetNamespaceFlag(L"p", L"urn:v"));
    EXPECT_EQ(L"untouched", text);
    EXPECT_EQ(7, flag);
}

TEST(NamespaceManager, RefusesNullArguments) {
    CXmlNamespaceManager manager;
    std::wstring text;
    EXPECT_EQ(E_INVALIDARG, manager.AddNamespace(nullptr, L"urn:v"));
    EXPECT_EQ(E_INVALIDARG, manager.AddNamespace(L"p", nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.GetDefaultNamespace(nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.SetNamespaceFlag(nullptr, L"urn:v"));
    EXPECT_EQ(E_INVALIDARG, manager.SetNamespaceFlag(L"p", nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.GetPrefix(nullptr, &text, nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.GetPrefix(L"urn:v", nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.GetNamespaceURI(nullptr, &text, nullptr));
    EXPECT_EQ(E_INVALIDARG, manager.GetNamespaceURI(L"p", nullptr, nullptr));
    EXPECT_TRUE(manager.Pairs->empty());
}

TEST(NamespaceManager, AManagerWhoseContainersCouldNotBeMadeRefusesEveryRegistration) {
    std::optional<CXmlNamespaceManager> manager;
    {
        lmwtest::FailingAllocations failing;
        manager.emplace();
    }
    EXPECT_EQ(nullptr, manager->Pairs);
    EXPECT_EQ(nullptr, manager->PairFlags);
    std::wstring text;
    EXPECT_EQ(E_FAIL, manager->AddNamespace(L"", L"urn:u"));
    EXPECT_EQ(E_FAIL, manager->SetNamespaceFlag(L"", L"urn:u"));
    EXPECT_EQ(E_FAIL, manager->GetPrefix(L"urn:u", &text, nullptr));
    EXPECT_EQ(E_FAIL, manager->GetNamespaceURI(L"", &text, nullptr));
    EXPECT_EQ(S_FALSE, manager->GetDefaultNamespace(&text));
}

TEST(NamespaceManager, ARegistrationThatRunsOutOfMemoryChangesNothing) {
    CXmlNamespaceManager manager;
    ASSERT_EQ(S_OK, manager.AddNamespace(L"p", L"urn:v"));
    HRESULT hr = S_OK;
    {
        lmwtest::FailingAllocations failing;
        hr = manager.AddNamespace(L"", L"urn:a-namespace-too-long-for-the-small-string-buffer");
    }
    EXPECT_EQ(E_UNEXPECTED, hr);
    EXPECT_EQ((Pairs{{L"p", L"urn:v"}}), *manager.Pairs);
    EXPECT_EQ(1u, manager.PairFlags->size());
    EXPECT_TRUE(manager.DefaultNamespace.empty());
}

}  // namespace
