#include "xml/CXmlHandlerBase.h"

#include <new>

#include "xml/Bstr.h"
#include "xml/ComError.h"
#include "xml/XmlGuids.h"

namespace {
constexpr const wchar_t kNamespaceDeclarationPrefix[] = L"xmlns";
}

CXmlHandlerBase::~CXmlHandlerBase() {
    Release();
}

void CXmlHandlerBase::Release() {
    DocumentElement.reset();
    Document.reset();
    Namespaces.reset();
    if (ComInitialized) {
        CoUninitialize();
        ComInitialized = FALSE;
    }
}

HRESULT CXmlHandlerBase::Load(const wchar_t* path) {
    if (path == nullptr) {
        return E_INVALIDARG;
    }
    Release();

    HRESULT hr = CoInitialize(nullptr);
    if (SUCCEEDED(hr)) {
        ComInitialized = TRUE;
    } else if (hr != RPC_E_CHANGED_MODE) {
        return hr;
    }

    hr = CreateDocument();
    if (FAILED(hr)) {
        return hr;
    }

    lmw::Variant source;
    source.SetString(SysAllocString(path));
    if (source.string() == nullptr) {
        throw lmw::ComError(E_OUTOFMEMORY);
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    hr = Document->load(source.get(), &loaded);
    source.Clear();
    if (FAILED(hr)) {
        return hr;
    }
    if (hr != S_OK || loaded == VARIANT_FALSE) {
        return hr != S_OK ? hr : S_FALSE;
    }

    hr = Document->get_documentElement(DocumentElement.receive());
    if (FAILED(hr)) {
        return hr;
    }
    if (!DocumentElement) {
        return hr != S_OK ? hr : S_FALSE;
    }

    Namespaces.reset();
    try {
        Namespaces = std::make_unique<CXmlNamespaceManager>();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return ReadNamespaceDeclarations();
}

HRESULT CXmlHandlerBase::CreateDocument() {
    HRESULT hr = CoCreateInstance(lmw::kDomDocumentClassId, nullptr, CLSCTX_INPROC_SERVER,
                                  lmw::kXmlDomDocumentInterfaceId, Document.receiveVoid());
    if (FAILED(hr)) {
        return hr;
    }
    if (!Document) {
        return E_NOINTERFACE;
    }
    hr = Document->put_async(VARIANT_FALSE);
    if (SUCCEEDED(hr)) {
        hr = Document->put_validateOnParse(VARIANT_FALSE);
    }
    if (SUCCEEDED(hr)) {
        hr = Document->put_resolveExternals(VARIANT_FALSE);
    }
    return hr;
}

HRESULT CXmlHandlerBase::ReadNamespaceDeclarations() {
    lmw::ComPtr<IXMLDOMNamedNodeMap> attributes;
    HRESULT hr = DocumentElement->get_attributes(attributes.receive());
    if (FAILED(hr) || !attributes) {
        return hr;
    }
    for (;;) {
        lmw::ComPtr<IXMLDOMNode> attribute;
        hr = attributes->nextNode(attribute.receive());
        if (FAILED(hr)) {
            return hr;
        }
        if (hr != S_OK || !attribute) {
            break;
        }
        lmw::Bstr prefix;
        hr = attribute->get_prefix(prefix.receive());
        if (FAILED(hr)) {
            return hr;
        }
        if (!prefix.Equals(kNamespaceDeclarationPrefix)) {
            continue;
        }
        lmw::Bstr declaredPrefix;
        hr = attribute->get_baseName(declaredPrefix.receive());
        if (FAILED(hr)) {
            return hr;
        }
        lmw::Variant uri;
        hr = attribute->get_nodeValue(uri.receive());
        if (FAILED(hr)) {
            return hr;
        }
        if (hr == S_OK && uri.IsString()) {
            // Services report the default declaration's local name as missing (S_FALSE),
            // empty, or "xmlns" itself, which no declaration may bind; each is the empty
            // prefix, registered in its place in the document.
            const bool isDefault = declaredPrefix.IsEmpty() ||
                                   declaredPrefix.Equals(kNamespaceDeclarationPrefix);
            const BSTR uriText = uri.string();
            hr = Namespaces->AddNamespace(isDefault ? L"" : declaredPrefix.get(),
                                          uriText != nullptr ? uriText : L"");
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
    return AddOwnNamespaceAsDefault();
}

// Some document services never report the declaration attributes. An unprefixed document
// element's namespace is its own default declaration, so it is registered from there.
HRESULT CXmlHandlerBase::AddOwnNamespaceAsDefault() {
    if (!Namespaces->DefaultNamespace.empty()) {
        return S_OK;
    }
    lmw::Bstr prefix;
    HRESULT hr = DocumentElement->get_prefix(prefix.receive());
    if (FAILED(hr)) {
        return hr;
    }
    if (!prefix.IsEmpty()) {
        return S_OK;
    }
    lmw::Bstr uri;
    hr = DocumentElement->get_namespaceURI(uri.receive());
    if (FAILED(hr)) {
        return hr;
    }
    if (uri.IsEmpty()) {
        return S_OK;
    }
    hr = Namespaces->AddNamespace(L"", uri.get());
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CXmlHandlerBase::GetAttributeValue(IXMLDOMNode* node, const wchar_t* name, BSTR* value) {
    if (node == nullptr || name == nullptr || value == nullptr) {
        return E_INVALIDARG;
    }
    lmw::ComPtr<IXMLDOMNamedNodeMap> attributes;
    HRESULT hr = node->get_attributes(attributes.receive());
    if (FAILED(hr) || !attributes) {
        return hr;
    }
    lmw::Bstr attributeName;
    attributeName.reset(SysAllocString(name));
    if (attributeName.get() == nullptr) {
        return E_OUTOFMEMORY;
    }
    lmw::ComPtr<IXMLDOMNode> attribute;
    hr = attributes->getNamedItem(attributeName.get(), attribute.receive());
    if (FAILED(hr) || !attribute) {
        return hr;
    }
    lmw::Variant text;
    hr = attribute->get_nodeValue(text.receive());
    if (SUCCEEDED(hr) && text.IsString()) {
        // A copy even of a null string, so that a present but empty value reads as present.
        BSTR copy = SysAllocStringLen(text.string(), SysStringLen(text.string()));
        if (copy == nullptr) {
            return E_OUTOFMEMORY;
        }
        *value = copy;
    }
    return hr;
}
