#include "xml/CLMCXmlHandler.h"

#include <memory>
#include <new>

#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "xml/Bstr.h"
#include "xml/XmlGuids.h"

namespace {

constexpr const wchar_t kSection[] = L"Section";
constexpr const wchar_t kSectionName[] = L"Name";
constexpr const wchar_t kLangID[] = L"LangID";
constexpr const wchar_t kLangIDRegion[] = L"Region";
constexpr size_t kLangIDNameCapacity = 32;

bool StartsWith(const std::wstring& text, const std::wstring& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Sections that registration leaves out when the driver does not register shortcuts.
bool IsShortcutSection(const std::wstring& name) {
    return StartsWith(name, L"ShortcutInfo.Strings") || StartsWith(name, L"AddRegInfo.Strings");
}

// No name obtained: a service that answered S_FALSE gave nothing to name the node by.
HRESULT MissingNameResult(HRESULT hr) {
    return hr == S_FALSE ? E_FAIL : hr;
}

}  // namespace

bool IsUnsupportedNamespace(const std::wstring& uri) {
    return uri != ModuleNamespaceUri;
}

HRESULT CLMCXmlHandler::Parse(StringComponent* root, int notRegShortcut) {
    return lmw::GuardedHResult([&]() -> HRESULT {
        if (root == nullptr) {
            return E_INVALIDARG;
        }
        if (!DocumentElement || !Namespaces) {
            return E_FAIL;
        }
        std::wstring defaultNamespace;
        const HRESULT found = Namespaces->GetDefaultNamespace(&defaultNamespace);
        if (FAILED(found) || IsUnsupportedNamespace(defaultNamespace)) {
            return E_FAIL;
        }
        lmw::ComPtr<IXMLDOMNode> element;
        HRESULT hr = DocumentElement->QueryInterface(lmw::kXmlDomNodeInterfaceId, element.receiveVoid());
        if (FAILED(hr) || !element) {
            return E_FAIL;
        }
        VARIANT_BOOL hasChildren = VARIANT_FALSE;
        hr = element->hasChildNodes(&hasChildren);
        if (FAILED(hr)) {
            return hr;
        }
        if (hr != S_OK || hasChildren == VARIANT_FALSE) {
            return hr != S_OK ? hr : S_FALSE;
        }
        return ParseChildren(element.get(), root, notRegShortcut);
    });
}

HRESULT CLMCXmlHandler::ParseNode(IXMLDOMNode* node, StringComponent* parent, int notRegShortcut) {
    return lmw::GuardedHResult([&]() -> HRESULT {
        if (node == nullptr || parent == nullptr) {
            return E_INVALIDARG;
        }
        DOMNodeType type = NODE_INVALID;
        HRESULT hr = node->get_nodeType(&type);
        if (FAILED(hr)) {
            return hr;
        }
        if (type != NODE_ELEMENT && type != NODE_TEXT && type != NODE_ENTITY_REFERENCE) {
            return E_INVALIDARG;
        }
        VARIANT_BOOL childNodes = VARIANT_FALSE;
        hr = node->hasChildNodes(&childNodes);
        if (FAILED(hr)) {
            return hr;
        }
        const bool hasChildren = hr == S_OK && childNodes != VARIANT_FALSE;

        std::wstring name;
        if (type == NODE_ELEMENT) {
            bool addNothing = false;
            hr = ReadElementName(node, notRegShortcut, name, addNothing);
            if (FAILED(hr) || addNothing) {
                return hr;
            }
        } else {
            lmw::Bstr text;
            hr = node->get_text(text.receive());
            if (FAILED(hr)) {
                return hr;
            }
            if (text.get() == nullptr) {
                return MissingNameResult(hr);
            }
            name = text.text();
        }

        if (!hasChildren) {
            std::unique_ptr<StringComponent> leaf(new StringComponent(std::move(name)));
            if (SUCCEEDED(parent->Add(leaf.get()))) {
                leaf.release();
            }
            return S_OK;
        }
        StringComponent* target = parent;
        if (type == NODE_ELEMENT) {
            std::unique_ptr<StringComponent> inner(new StringComposite(std::move(name)));
            if (FAILED(parent->Add(inner.get()))) {
                return S_OK;
            }
            target = inner.release();
        }
        ParseChildren(node, target, notRegShortcut);
        return S_OK;
    });
}

// The children of `node` into `target`, in order, up to the first that fails. Returns the
// failure of fetching the list, else the result of the last child parsed.
HRESULT CLMCXmlHandler::ParseChildren(IXMLDOMNode* node, StringComponent* target, int notRegShortcut) {
    lmw::ComPtr<IXMLDOMNodeList> children;
    HRESULT hr = node->get_childNodes(children.receive());
    if (FAILED(hr) || !children) {
        return hr;
    }
    hr = children->reset();
    if (FAILED(hr)) {
        return hr;
    }
    HRESULT last = S_OK;
    for (;;) {
        lmw::ComPtr<IXMLDOMNode> child;
        // A list can report a child it then hands out as null (an unexpanded entity
        // reference): that ends the list.
        if (children->nextNode(child.receive()) != S_OK || !child) {
            break;
        }
        last = ParseNode(child.get(), target, notRegShortcut);
        if (FAILED(last)) {
            break;
        }
    }
    return last;
}

HRESULT CLMCXmlHandler::ReadElementName(IXMLDOMNode* node, int notRegShortcut, std::wstring& name,
                                        bool& addNothing) {
    lmw::Bstr localName;
    HRESULT hr = node->get_baseName(localName.receive());
    if (FAILED(hr)) {
        return hr;
    }
    if (localName.get() == nullptr) {
        addNothing = true;
        return MissingNameResult(hr);
    }
    name = localName.text();
    const bool isSection = name == kSection;
    if (!isSection && name != kLangID) {
        return S_OK;
    }

    lmw::Bstr value;
    hr = GetAttributeValue(node, isSection ? kSectionName : kLangIDRegion, value.receive());
    if (FAILED(hr) || value.get() == nullptr) {
        return FAILED(hr) ? hr : S_OK;
    }
    if (isSection) {
        name = value.text();
        addNothing = notRegShortcut == 1 && IsShortcutSection(name);
        return S_OK;
    }
    wchar_t langIDName[kLangIDNameCapacity] = {};
    lmw::BoundedCopy(langIDName, std::wstring(kLangID) + L":" + value.text());
    name = lmw::TextOf(langIDName);
    return S_OK;
}
