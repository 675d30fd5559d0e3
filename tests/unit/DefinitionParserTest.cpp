#include <gtest/gtest.h>

#include <string>

#include "ModulesDefinitionText.h"
#include "ModulesTreeDump.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"
#include "xml/CLMCXmlHandler.h"
#include "xml/XmlGuids.h"

namespace {

using lmwtest::DumpTree;

class DefinitionParser : public testing::Test {
protected:
    // Loads `text`, with {NS} standing for the module namespace, into `handler`.
    void Load(CLMCXmlHandler& handler, const std::string& text) {
        const std::wstring path = folder.Path() + L"Module.xml";
        lmwtest::WriteTextFile(path, lmwtest::WithNamespace(text));
        ASSERT_TRUE(SUCCEEDED(handler.Load(path.c_str())));
    }

    lmwtest::TestFolder folder;
};

struct ParseCase {
    const char* what;
    const char* text;
    int notRegShortcut;
    HRESULT result;
    const wchar_t* tree;
    // Where it differs: the tree from a document service that hands out no expansion of
    // an entity reference (Wine's).
    const wchar_t* unexpandedTree;
};

class DefinitionParserTree : public DefinitionParser, public testing::WithParamInterface<ParseCase> {};

TEST_P(DefinitionParserTree, ReadsTheDefinitionIntoTheTree) {
    CLMCXmlHandler handler;
    Load(handler, GetParam().text);
    StringComposite root(L"Language");
    EXPECT_EQ(GetParam().result, handler.Parse(&root, GetParam().notRegShortcut));
    const std::wstring tree = DumpTree(root);
    if (GetParam().unexpandedTree == nullptr || tree != GetParam().unexpandedTree) {
        EXPECT_EQ(GetParam().tree, tree);
    }
}

constexpr const char kShortcutSections[] =
    "<Module xmlns='{NS}'>"
    "<Section Name='ShortcutInfo.Strings.0411'><K>1</K></Section>"
    "<Section Name='AddRegInfo.Strings'><K>2</K></Section>"
    "<Section Name='shortcutinfo.strings'><K>3</K></Section>"
    "<Section Name='ShortcutInfo.String'><K>4</K></Section>"
    "<Item Name='AddRegInfo.Strings'><K>5</K></Item>"
    "<Section Name='Strings'><K>6</K></Section>"
    "</Module>";
constexpr const wchar_t kAllShortcutSections[] =
    L"Language(ShortcutInfo.Strings.0411(K(1)),AddRegInfo.Strings(K(2)),shortcutinfo.strings(K(3)),"
    L"ShortcutInfo.String(K(4)),Item(K(5)),Strings(K(6)))";

INSTANTIATE_TEST_SUITE_P(Cases, DefinitionParserTree, testing::Values(
    ParseCase{"SectionsKeysAndValues",
              "<Module xmlns='{NS}' xmlns:x='urn:x' Version='2'>"
              "<Section Name='Strings' Extra='e'><Key Attr='1'>Value</Key><Empty/><Key>Value</Key></Section>"
              "<Section Name='Other'><K>2</K></Section></Module>",
              0, S_OK, L"Language(Strings(Key(Value),Empty,Key(Value)),Other(K(2)))", nullptr},
    ParseCase{"SectionWithoutName",
              "<Module xmlns='{NS}'><Section><K>V</K></Section><Section name='lower'/></Module>",
              0, S_OK, L"Language(Section(K(V)),Section)", nullptr},
    ParseCase{"LangIDWithAndWithoutRegion",
              "<Module xmlns='{NS}'><LangID Region='J'>0411</LangID><LangID>0409</LangID>"
              "<LangID Region='W'/></Module>",
              0, S_OK, L"Language(LangID:J(0411),LangID(0409),LangID:W)", nullptr},
    ParseCase{"LangIDNameCutTo31Characters",
              "<Module xmlns='{NS}'><LangID Region='ABCDEFGHIJKLMNOPQRSTUVWX'>1</LangID>"
              "<LangID Region='ABCDEFGHIJKLMNOPQRSTUVWXYZ0123'>2</LangID></Module>",
              0, S_OK, L"Language(LangID:ABCDEFGHIJKLMNOPQRSTUVWX(1),LangID:ABCDEFGHIJKLMNOPQRSTUVWX(2))",
              nullptr},
    ParseCase{"ShortcutSectionsLeftOut", kShortcutSections, 1, S_OK,
              L"Language(shortcutinfo.strings(K(3)),ShortcutInfo.String(K(4)),Item(K(5)),Strings(K(6)))",
              nullptr},
    ParseCase{"ShortcutSectionsReadWhenOff", kShortcutSections, 0, S_OK, kAllShortcutSections, nullptr},
    ParseCase{"ShortcutSectionsReadForAnyOtherFlag", kShortcutSections, 2, S_OK, kAllShortcutSections,
              nullptr},
    ParseCase{"CommentAtTopLevelRefusesTheRest",
              "<Module xmlns='{NS}'><A>1</A><!-- c --><B/></Module>",
              0, E_INVALIDARG, L"Language(A(1))", nullptr},
    ParseCase{"ProcessingInstructionAtTopLevel",
              "<Module xmlns='{NS}'><A/><?pi x?><B/></Module>",
              0, E_INVALIDARG, L"Language(A)", nullptr},
    ParseCase{"CommentBelowEndsItsParent",
              "<Module xmlns='{NS}'><Section Name='S'><K1>1</K1><K2>2</K2><!-- c --><K3>3</K3></Section>"
              "<Section Name='T'><K>4<!-- c -->5</K><L/></Section></Module>",
              0, S_OK, L"Language(S(K1(1),K2(2)),T(K(4),L))", nullptr},
    ParseCase{"CDataBelowEndsItsParent",
              "<Module xmlns='{NS}'><K>x<![CDATA[y]]>z</K><L/></Module>",
              0, S_OK, L"Language(K(x),L)", nullptr},
    ParseCase{"EntityReferences",
              "<!DOCTYPE Module [<!ENTITY e 'Hello'>]>"
              "<Module xmlns='{NS}'><Section Name='S'><K>&e;</K><L>a&e;b</L></Section>&e;</Module>",
              0, S_OK, L"Language(S(K(Hello),L(a,Hello,b)),Hello)", L"Language(S(K(),L(a,b)))"},
    ParseCase{"PrefixedElementsByLocalName",
              "<Module xmlns='{NS}' xmlns:p='urn:other'><p:Section Name='P'><p:Key>V</p:Key></p:Section>"
              "<p:LangID Region='A'>0409</p:LangID></Module>",
              0, S_OK, L"Language(P(Key(V)),LangID:A(0409))", nullptr},
    ParseCase{"NamespaceDifferingInCase", "<Module xmlns='{NS-CASE}'><A/></Module>",
              0, E_FAIL, L"Language()", nullptr},
    ParseCase{"NoNamespace", "<Module><A/></Module>", 0, E_FAIL, L"Language()", nullptr},
    ParseCase{"NamespaceOnlyThroughAPrefix", "<m:Module xmlns:m='{NS}'><m:A/></m:Module>",
              0, E_FAIL, L"Language()", nullptr},
    ParseCase{"EmptyDocumentElement", "<Module xmlns='{NS}'/>", 0, S_FALSE, L"Language()", nullptr},
    ParseCase{"TextAtTopLevel", "<Module xmlns='{NS}'>Text<A/></Module>",
              0, S_OK, L"Language(Text,A)", nullptr},
    ParseCase{"IndentedFile",
              "<?xml version='1.0' encoding='utf-8'?>\r\n<Module xmlns='{NS}'>\r\n"
              "  <Section Name='S'>\r\n    <K>  V  </K>\r\n  </Section>\r\n</Module>\r\n",
              0, S_OK, L"Language(S(K(V)))", nullptr}),
    lmwtest::CaseName());

TEST_F(DefinitionParser, RefusesAHandlerWithoutADocumentElement) {
    StringComposite root(L"Language");
    CLMCXmlHandler never;
    EXPECT_EQ(E_FAIL, never.Parse(&root, 0));

    CLMCXmlHandler missing;
    EXPECT_EQ(S_FALSE, missing.Load((folder.Path() + L"missing.xml").c_str()));
    EXPECT_EQ(E_FAIL, missing.Parse(&root, 0));

    CLMCXmlHandler malformed;
    Load(malformed, "<Module xmlns='{NS}'><A></Module>");
    EXPECT_EQ(E_FAIL, malformed.Parse(&root, 0));
    EXPECT_EQ(L"Language()", DumpTree(root));
}

TEST_F(DefinitionParser, RefusesNullArguments) {
    CLMCXmlHandler handler;
    Load(handler, lmwtest::Definition("<A/>"));
    StringComposite root(L"Language");
    EXPECT_EQ(E_INVALIDARG, handler.Parse(nullptr, 0));
    EXPECT_EQ(E_INVALIDARG, handler.ParseNode(nullptr, &root, 0));
    lmw::ComPtr<IXMLDOMNode> element;
    ASSERT_EQ(S_OK, handler.DocumentElement->QueryInterface(lmw::kXmlDomNodeInterfaceId,
                                                           element.receiveVoid()));
    EXPECT_EQ(E_INVALIDARG, handler.ParseNode(element.get(), nullptr, 0));
    EXPECT_EQ(L"Language()", DumpTree(root));
}

TEST_F(DefinitionParser, ParsesTheSameLoadAgainOnRequest) {
    CLMCXmlHandler handler;
    Load(handler, lmwtest::Definition("<A>1</A>"));
    StringComposite root(L"Language");
    EXPECT_EQ(S_OK, handler.Parse(&root, 0));
    EXPECT_EQ(S_OK, handler.Parse(&root, 0));
    EXPECT_EQ(L"Language(A(1),A(1))", DumpTree(root));
}

TEST_F(DefinitionParser, NodesARootLeafRefusesAreDroppedAndTheParseGoesOn) {
    CLMCXmlHandler handler;
    Load(handler, lmwtest::Definition("<A>1</A><B/>"));
    StringComponent leafRoot(L"Language");
    EXPECT_EQ(S_OK, handler.Parse(&leafRoot, 0));
    EXPECT_EQ(L"Language", DumpTree(leafRoot));
}

TEST(ModuleNamespace, IsAnAbsoluteUriWithTheFixedPathAndComparesExactly) {
    const std::wstring uri = ModuleNamespaceUri;
    const std::wstring path = L"/multilanguage/inkjet/v100";
    ASSERT_GT(uri.size(), path.size());
    EXPECT_EQ(path, uri.substr(uri.size() - path.size()));
    const size_t schemeEnd = uri.find(L"://");
    ASSERT_NE(std::wstring::npos, schemeEnd);
    EXPECT_EQ(uri.size() - path.size(), uri.find(L'/', schemeEnd + 3));

    EXPECT_FALSE(IsUnsupportedNamespace(uri));
    EXPECT_TRUE(IsUnsupportedNamespace(L""));
    EXPECT_TRUE(IsUnsupportedNamespace(uri + L"/"));
    EXPECT_TRUE(IsUnsupportedNamespace(uri.substr(0, uri.size() - 1)));
    std::wstring otherCase = uri;
    otherCase[otherCase.size() - 4] = L'V';
    EXPECT_TRUE(IsUnsupportedNamespace(otherCase));
}

}  // namespace
