#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModulesComCalls.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"
#include "xml/Bstr.h"
#include "xml/CXmlHandlerBase.h"
#include "xml/ComError.h"
#include "xml/XmlGuids.h"

namespace {

using lmwtest::ComCallLog;
using lmwtest::CurrentApartment;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

class XmlHandler : public testing::Test {
protected:
    std::wstring Write(const wchar_t* name, const std::string& text) {
        const std::wstring path = folder.Path() + name;
        lmwtest::WriteTextFile(path, text);
        return path;
    }
    static std::wstring DefaultNamespace(const CXmlHandlerBase& handler) {
        std::wstring uri = L"<none>";
        handler.Namespaces->GetDefaultNamespace(&uri);
        return uri;
    }
    static std::wstring ElementName(const CXmlHandlerBase& handler) {
        lmw::Bstr name;
        handler.DocumentElement->get_nodeName(name.receive());
        return name.text();
    }

    lmwtest::TestFolder folder;
};

TEST_F(XmlHandler, LoadsTheDocumentAndRegistersItsDefaultNamespace) {
    CXmlHandlerBase handler;
    const std::wstring path =
        Write(L"d.xml", "<Module xmlns=\"urn:u\" xmlns:p=\"urn:v\" Version=\"1\"><p:A/></Module>");
    ASSERT_EQ(S_OK, handler.Load(path.c_str()));
    ASSERT_TRUE(handler.Document);
    ASSERT_TRUE(handler.DocumentElement);
    ASSERT_NE(nullptr, handler.Namespaces);
    EXPECT_TRUE(handler.ComInitialized);
    EXPECT_EQ(L"Module", ElementName(handler));
    // The default declaration comes first; a service that reports declaration attributes
    // also gives the pair of p after it.
    ASSERT_FALSE(handler.Namespaces->Pairs->empty());
    EXPECT_EQ((Pairs::value_type{L"", L"urn:u"}), handler.Namespaces->Pairs->front());
    EXPECT_EQ(L"urn:u", DefaultNamespace(handler));
}

struct NamespaceCase {
    const char* what;
    const char* text;
    const wchar_t* defaultNamespace;
};

class XmlHandlerDefaultNamespace : public XmlHandler,
                                   public testing::WithParamInterface<NamespaceCase> {};

TEST_P(XmlHandlerDefaultNamespace, IsTheUnprefixedDeclarationOfTheDocumentElement) {
    CXmlHandlerBase handler;
    const std::wstring path = Write(L"d.xml", GetParam().text);
    ASSERT_EQ(S_OK, handler.Load(path.c_str()));
    EXPECT_EQ(GetParam().defaultNamespace, DefaultNamespace(handler));
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlHandlerDefaultNamespace, testing::Values(
    NamespaceCase{"NoDeclaration", "<Module><A/></Module>", L"<none>"},
    NamespaceCase{"OnlyAPrefixedDeclaration", "<Module xmlns:m=\"urn:u\"><m:A/></Module>", L"<none>"},
    NamespaceCase{"PrefixedDocumentElement", "<m:Module xmlns:m=\"urn:u\"><m:A/></m:Module>", L"<none>"},
    NamespaceCase{"DeclaredOnAChildOnly", "<Module><A xmlns=\"urn:u\"/></Module>", L"<none>"},
    NamespaceCase{"Default", "<Module xmlns=\"urn:u\"/>", L"urn:u"}),
    lmwtest::CaseName());

TEST_F(XmlHandler, ADocumentWithoutDeclarationsGivesNoPairs) {
    CXmlHandlerBase handler;
    const std::wstring path = Write(L"d.xml", "<Module Version=\"1\"><A/></Module>");
    ASSERT_EQ(S_OK, handler.Load(path.c_str()));
    EXPECT_TRUE(handler.Namespaces->Pairs->empty());
    std::wstring uri = L"untouched";
    EXPECT_EQ(S_FALSE, handler.Namespaces->GetDefaultNamespace(&uri));
    EXPECT_EQ(L"untouched", uri);
}

struct UnloadableCase {
    const char* what;
    const char* text;  // null: no file
};

class XmlHandlerUnloadable : public XmlHandler,
                             public testing::WithParamInterface<UnloadableCase> {};

TEST_P(XmlHandlerUnloadable, GivesANonNegativeResultAndNoDocumentElement) {
    CXmlHandlerBase handler;
    const std::wstring path = GetParam().text != nullptr ? Write(L"d.xml", GetParam().text)
                                                         : folder.Path() + L"missing.xml";
    const HRESULT hr = handler.Load(path.c_str());
    EXPECT_TRUE(SUCCEEDED(hr));
    EXPECT_NE(S_OK, hr);
    EXPECT_TRUE(handler.Document);
    EXPECT_FALSE(handler.DocumentElement);
    EXPECT_EQ(nullptr, handler.Namespaces);
    EXPECT_TRUE(handler.ComInitialized);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlHandlerUnloadable, testing::Values(
    UnloadableCase{"MissingFile", nullptr},
    UnloadableCase{"EmptyFile", ""},
    UnloadableCase{"NotWellFormed", "<Module><A></Module>"}),
    lmwtest::CaseName());

TEST_F(XmlHandler, RefusesANullPathWithoutTouchingCom) {
    ComCallLog log;
    CXmlHandlerBase handler;
    EXPECT_EQ(E_INVALIDARG, handler.Load(nullptr));
    EXPECT_FALSE(handler.ComInitialized);
    EXPECT_EQ("", ComCallLog::Events());
}

TEST_F(XmlHandler, ReadsAttributeValuesAsNewCopies) {
    CXmlHandlerBase handler;
    const std::wstring path = Write(L"d.xml", "<Module Name=\"N\" Empty=\"\"/>");
    ASSERT_EQ(S_OK, handler.Load(path.c_str()));
    lmw::ComPtr<IXMLDOMNode> node;
    ASSERT_EQ(S_OK, handler.DocumentElement->QueryInterface(lmw::kXmlDomNodeInterfaceId, node.receiveVoid()));

    lmw::Bstr value;
    EXPECT_EQ(S_OK, handler.GetAttributeValue(node.get(), L"Name", value.receive()));
    EXPECT_EQ(L"N", value.text());
    EXPECT_EQ(S_OK, handler.GetAttributeValue(node.get(), L"Empty", value.receive()));
    ASSERT_NE(nullptr, value.get());
    EXPECT_EQ(L"", value.text());

    lmw::Bstr earlier;
    earlier.reset(SysAllocString(L"earlier"));
    BSTR untouched = earlier.get();
    EXPECT_EQ(S_FALSE, handler.GetAttributeValue(node.get(), L"name", &untouched));
    EXPECT_EQ(earlier.get(), untouched);
    EXPECT_EQ(E_INVALIDARG, handler.GetAttributeValue(nullptr, L"Name", value.receive()));
    EXPECT_EQ(E_INVALIDARG, handler.GetAttributeValue(node.get(), nullptr, value.receive()));
    EXPECT_EQ(E_INVALIDARG, handler.GetAttributeValue(node.get(), L"Name", nullptr));
}

TEST_F(XmlHandler, InitialisesComForTheLoadAndGivesItBackOnRelease) {
    const std::wstring path = Write(L"d.xml", "<Module/>");
    ComCallLog log;
    CXmlHandlerBase handler;
    ASSERT_EQ(S_OK, handler.Load(path.c_str()));
    EXPECT_EQ("I", ComCallLog::Events());
    EXPECT_EQ(std::vector<HRESULT>{S_OK}, ComCallLog::InitializeResults());
    EXPECT_NE(-1, CurrentApartment());

    handler.Release();
    EXPECT_EQ("IU", ComCallLog::Events());
    EXPECT_EQ(-1, CurrentApartment());
    EXPECT_FALSE(handler.Document);
    EXPECT_FALSE(handler.DocumentElement);
    EXPECT_EQ(nullptr, handler.Namespaces);
    EXPECT_FALSE(handler.ComInitialized);
    handler.Release();
    EXPECT_EQ("IU", ComCallLog::Events());
}

TEST_F(XmlHandler, OwesAThreadInitialisedBeforeExactlyOneUninitialisation) {
    const std::wstring path = Write(L"d.xml", "<Module/>");
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    {
        ComCallLog log;
        CXmlHandlerBase handler;
        ASSERT_EQ(S_OK, handler.Load(path.c_str()));
        EXPECT_EQ(std::vector<HRESULT>{S_FALSE}, ComCallLog::InitializeResults());
        EXPECT_TRUE(handler.ComInitialized);
        handler.Release();
        EXPECT_EQ("IU", ComCallLog::Events());
    }
    EXPECT_NE(-1, CurrentApartment());
    CoUninitialize();
    EXPECT_EQ(-1, CurrentApartment());
}

TEST_F(XmlHandler, UsesAMultithreadedThreadAsItIsAndOwesItNothing) {
    const std::wstring path = Write(L"d.xml", "<Module xmlns=\"urn:u\"/>");
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    {
        ComCallLog log;
        CXmlHandlerBase handler;
        ASSERT_EQ(S_OK, handler.Load(path.c_str()));
        EXPECT_EQ(std::vector<HRESULT>{RPC_E_CHANGED_MODE}, ComCallLog::InitializeResults());
        EXPECT_FALSE(handler.ComInitialized);
        EXPECT_EQ(L"urn:u", DefaultNamespace(handler));
        handler.Release();
        EXPECT_EQ("I", ComCallLog::Events());
    }
    EXPECT_EQ(APTTYPE_MTA, CurrentApartment());
    CoUninitialize();
}

TEST_F(XmlHandler, ASecondLoadKeepsOnlyTheSecondDocument) {
    const std::wstring first = Write(L"first.xml", "<First xmlns=\"urn:first\"/>");
    const std::wstring second = Write(L"second.xml", "<Second xmlns=\"urn:second\"/>");
    ComCallLog log;
    {
        CXmlHandlerBase handler;
        ASSERT_EQ(S_OK, handler.Load(first.c_str()));
        ASSERT_EQ(S_OK, handler.Load(second.c_str()));
        EXPECT_EQ(L"Second", ElementName(handler));
        EXPECT_EQ((Pairs{{L"", L"urn:second"}}), *handler.Namespaces->Pairs);
        EXPECT_EQ("IUI", ComCallLog::Events());
    }
    EXPECT_EQ("IUIU", ComCallLog::Events());
    EXPECT_EQ(-1, CurrentApartment());
}

TEST_F(XmlHandler, ALoadAfterOneThatCouldNotCreateTheDocumentStartsAfresh) {
    const std::wstring path = Write(L"d.xml", "<Module/>");
    ComCallLog log;
    {
        CXmlHandlerBase handler;
        ComCallLog::FailCreateInstance(REGDB_E_CLASSNOTREG);
        EXPECT_EQ(REGDB_E_CLASSNOTREG, handler.Load(path.c_str()));
        EXPECT_FALSE(handler.Document);
        EXPECT_TRUE(handler.ComInitialized);

        ComCallLog::AllowCreateInstance();
        ASSERT_EQ(S_OK, handler.Load(path.c_str()));
        EXPECT_TRUE(handler.DocumentElement);
        EXPECT_EQ("IUI", ComCallLog::Events());
    }
    EXPECT_EQ("IUIU", ComCallLog::Events());
}

TEST_F(XmlHandler, RaisesAComErrorWhenThePathCannotBeCopied) {
    const std::wstring path = Write(L"d.xml", "<Module/>");
    ComCallLog log;
    {
        CXmlHandlerBase handler;
        ComCallLog::FailStringAllocation();
        HRESULT carried = S_OK;
        try {
            handler.Load(path.c_str());
        } catch (const lmw::ComError& error) {
            carried = error.Result();
        }
        EXPECT_EQ(E_OUTOFMEMORY, carried);
    }
    EXPECT_EQ("IU", ComCallLog::Events());
}

}  // namespace
