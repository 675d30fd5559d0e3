// The walk over the document element's declaration attributes, and the expansion of entity
// references, through a stand-in of the document service that reports both as the service
// on Windows does (Wine's reports neither).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DomStandIn.h"
#include "ModulesComCalls.h"
#include "ModulesTreeDump.h"
#include "support/CaseName.h"
#include "xml/CLMCXmlHandler.h"
#include "xml/ComPtr.h"

namespace {

using lmwtest::Attribute;
using lmwtest::ComCallLog;
using lmwtest::Element;
using lmwtest::EntityReference;
using lmwtest::ScriptedNode;
using lmwtest::Text;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Loads through a stand-in document whose element `root` describes.
class StandInLoad : public testing::Test {
protected:
    HRESULT Load(CXmlHandlerBase& handler, const ScriptedNode& root) {
        lmw::ComPtr<IXMLDOMDocument> document;
        *document.receive() = lmwtest::NewStandInDocument(root);
        ComCallLog::AnswerCreateInstance(document.get());
        const HRESULT hr = handler.Load(L"C:\\stand-in.xml");
        ComCallLog::AnswerCreateInstance(nullptr);
        return hr;
    }

    ComCallLog log;
};

ScriptedNode DefaultDeclaration(const wchar_t* uri) {
    return Attribute(L"xmlns", L"", uri);
}

ScriptedNode DefaultDeclarationWithoutBaseName(const wchar_t* uri) {
    ScriptedNode declaration = Attribute(L"xmlns", L"", uri);
    declaration.baseNameIsMissing = true;
    return declaration;
}

struct WalkCase {
    const char* what;
    std::vector<ScriptedNode> attributes;
    const wchar_t* elementPrefix;
    Pairs pairs;
    const wchar_t* defaultNamespace;  // null: none
};

class NamespaceWalk : public StandInLoad, public testing::WithParamInterface<WalkCase> {};

TEST_P(NamespaceWalk, RegistersTheDeclarationsInDocumentOrder) {
    const WalkCase& c = GetParam();
    ScriptedNode root = Element(L"Module", {}, c.attributes);
    root.prefix = c.elementPrefix;
    root.namespaceUri = L"urn:u";
    CXmlHandlerBase handler;
    ASSERT_EQ(S_OK, Load(handler, root));
    EXPECT_EQ(c.pairs, *handler.Namespaces->Pairs);
    std::wstring uri = L"<none>";
    handler.Namespaces->GetDefaultNamespace(&uri);
    EXPECT_EQ(c.defaultNamespace != nullptr ? c.defaultNamespace : L"<none>", uri);
    std::wstring bound = L"<none>";
    EXPECT_EQ(S_FALSE, handler.Namespaces->GetNamespaceURI(L"xmlns", &bound, nullptr));
    EXPECT_EQ(L"<none>", bound);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamespaceWalk, testing::Values(
    WalkCase{"DefaultThenPrefixed",
             {DefaultDeclaration(L"urn:u"), Attribute(L"xmlns", L"p", L"urn:v")}, L"",
             {{L"", L"urn:u"}, {L"p", L"urn:v"}}, L"urn:u"},
    WalkCase{"DefaultWithoutBaseName",
             {DefaultDeclarationWithoutBaseName(L"urn:u"), Attribute(L"xmlns", L"p", L"urn:v")}, L"",
             {{L"", L"urn:u"}, {L"p", L"urn:v"}}, L"urn:u"},
    WalkCase{"DefaultNamedXmlns",
             {Attribute(L"xmlns", L"xmlns", L"urn:u"), Attribute(L"xmlns", L"p", L"urn:v")}, L"",
             {{L"", L"urn:u"}, {L"p", L"urn:v"}}, L"urn:u"},
    WalkCase{"PrefixedThenDefault",
             {Attribute(L"xmlns", L"p", L"urn:v"), DefaultDeclaration(L"urn:u")}, L"",
             {{L"p", L"urn:v"}, {L"", L"urn:u"}}, L"urn:u"},
    WalkCase{"OtherAttributesAreSkipped",
             {Attribute(L"", L"Version", L"1"), Attribute(L"x", L"a", L"urn:x"),
              Attribute(L"", L"xmlns2", L"urn:y"), Attribute(L"XMLNS", L"q", L"urn:q"),
              DefaultDeclaration(L"urn:u")}, L"",
             {{L"", L"urn:u"}}, L"urn:u"},
    WalkCase{"RepeatedDeclarationGivesOnePair",
             {Attribute(L"xmlns", L"p", L"urn:v"), Attribute(L"xmlns", L"p", L"urn:v")}, L"",
             {{L"p", L"urn:v"}, {L"", L"urn:u"}}, L"urn:u"},
    WalkCase{"PrefixedElementHasNoDefault",
             {Attribute(L"xmlns", L"m", L"urn:u")}, L"m",
             {{L"m", L"urn:u"}}, nullptr}),
    lmwtest::CaseName());

struct ExpansionCase {
    const char* what;
    std::vector<ScriptedNode> content;  // of the document element
    const wchar_t* tree;
};

class EntityReferenceExpansion : public StandInLoad,
                                 public testing::WithParamInterface<ExpansionCase> {};

TEST_P(EntityReferenceExpansion, ReadsTheExpansionInPlaceOfTheReference) {
    ScriptedNode root = Element(L"Module", GetParam().content, {DefaultDeclaration(ModuleNamespaceUri)});
    root.namespaceUri = ModuleNamespaceUri;
    CLMCXmlHandler handler;
    ASSERT_EQ(S_OK, Load(handler, root));
    StringComposite tree(L"Language");
    EXPECT_EQ(S_OK, handler.Parse(&tree, 0));
    EXPECT_EQ(GetParam().tree, lmwtest::DumpTree(tree));
}

ScriptedNode Hello() {
    return EntityReference(L"e", {Text(L"Hello")});
}

INSTANTIATE_TEST_SUITE_P(Cases, EntityReferenceExpansion, testing::Values(
    ExpansionCase{"TextInKeysAndAtTopLevel",
                  {Element(L"Section", {Element(L"K", {Hello()}),
                                        Element(L"L", {Text(L"a"), Hello(), Text(L"b")})},
                           {Attribute(L"", L"Name", L"S")}),
                   Hello()},
                  L"Language(S(K(Hello),L(a,Hello,b)),Hello)"},
    ExpansionCase{"ElementsJoinTheParentOfTheReference",
                  {Element(L"Section", {EntityReference(L"f", {Element(L"K", {Text(L"1")}),
                                                               Element(L"L")})},
                           {Attribute(L"", L"Name", L"S")})},
                  L"Language(S(K(1),L))"},
    ExpansionCase{"NestedReferences",
                  {Element(L"K", {EntityReference(L"outer", {Text(L"x"), Hello()})})},
                  L"Language(K(x,Hello))"}),
    lmwtest::CaseName());

}  // namespace
