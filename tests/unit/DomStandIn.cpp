#include "DomStandIn.h"

#include <oleauto.h>

#include <utility>

#include "DomStandInBase.h"
#include "xml/XmlGuids.h"

namespace lmwtest {

namespace {

constexpr IID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kDispatchId = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID kElementId = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
constexpr IID kNodeListId = {0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
constexpr IID kNamedNodeMapId = {0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// A string answer as the service gives it: S_FALSE and no string for an empty one.
HRESULT AnswerString(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    if (text.empty()) {
        *out = nullptr;
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

template <typename Base>
class RefCounted : public Base {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (!IsEqualIID(id, kUnknownId) && !IsEqualIID(id, kDispatchId) && !Implements(id)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        this->AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual bool Implements(REFIID id) const = 0;

private:
    ULONG references_ = 1;
};

class StandInNode;

// The list behind a node's children and its attribute map: nextNode walks it, as the
// service's own lists do.
template <typename Base>
class NodeSequence : public RefCounted<Base> {
public:
    explicit NodeSequence(const std::vector<ScriptedNode>& nodes) : nodes_(nodes) {}

    HRESULT STDMETHODCALLTYPE get_length(long* length) override {
        *length = static_cast<long>(nodes_.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_item(long index, IXMLDOMNode** item) override;
    HRESULT STDMETHODCALLTYPE nextNode(IXMLDOMNode** item) override {
        const HRESULT hr = get_item(static_cast<long>(next_), item);
        if (hr == S_OK) {
            ++next_;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE reset() override {
        next_ = 0;
        return S_OK;
    }

protected:
    const std::vector<ScriptedNode>& nodes_;

private:
    size_t next_ = 0;
};

class StandInNodeList : public NodeSequence<UnusedNodeList> {
public:
    using NodeSequence::NodeSequence;

private:
    bool Implements(REFIID id) const override { return IsEqualIID(id, kNodeListId); }
};

std::wstring QualifiedName(const ScriptedNode& node) {
    return node.prefix.empty() ? node.baseName : node.prefix + L":" + node.baseName;
}

class StandInNamedNodeMap : public NodeSequence<UnusedNamedNodeMap> {
public:
    using NodeSequence::NodeSequence;

    HRESULT STDMETHODCALLTYPE getNamedItem(BSTR name, IXMLDOMNode** item) override {
        *item = nullptr;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (name != nullptr && QualifiedName(nodes_[i]) == name) {
                return get_item(static_cast<long>(i), item);
            }
        }
        return S_FALSE;
    }

private:
    bool Implements(REFIID id) const override { return IsEqualIID(id, kNamedNodeMapId); }
};

class StandInNode : public RefCounted<UnusedElement> {
public:
    // The script outlives the node: the document that owns it is released last.
    explicit StandInNode(const ScriptedNode& script) : script_(script) {}

    HRESULT STDMETHODCALLTYPE get_nodeType(DOMNodeType* type) override {
        *type = script_.type;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_nodeName(BSTR* name) override {
        return AnswerString(script_.type == NODE_TEXT ? L"#text" : QualifiedName(script_), name);
    }
    HRESULT STDMETHODCALLTYPE get_prefix(BSTR* prefix) override {
        return AnswerString(script_.prefix, prefix);
    }
    HRESULT STDMETHODCALLTYPE get_baseName(BSTR* name) override {
        if (script_.baseNameIsMissing) {
            *name = nullptr;
            return S_FALSE;
        }
        *name = SysAllocStringLen(script_.baseName.data(), static_cast<UINT>(script_.baseName.size()));
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_namespaceURI(BSTR* uri) override {
        return AnswerString(script_.namespaceUri, uri);
    }
    HRESULT STDMETHODCALLTYPE get_nodeValue(VARIANT* value) override {
        VariantInit(value);
        if (script_.type != NODE_ATTRIBUTE && script_.type != NODE_TEXT) {
            value->vt = VT_NULL;
            return S_FALSE;
        }
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(script_.value.data(), static_cast<UINT>(script_.value.size()));
        return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_text(BSTR* text) override {
        *text = SysAllocString(TextOf(script_).c_str());
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE hasChildNodes(VARIANT_BOOL* hasChildren) override {
        *hasChildren = script_.children.empty() ? VARIANT_FALSE : VARIANT_TRUE;
        return script_.children.empty() ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_childNodes(IXMLDOMNodeList** children) override {
        *children = new StandInNodeList(script_.children);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_attributes(IXMLDOMNamedNodeMap** attributes) override {
        if (script_.type != NODE_ELEMENT) {
            *attributes = nullptr;
            return S_FALSE;
        }
        *attributes = new StandInNamedNodeMap(script_.attributes);
        return S_OK;
    }

private:
    static std::wstring TextOf(const ScriptedNode& node) {
        if (node.type == NODE_TEXT || node.type == NODE_ATTRIBUTE) {
            return node.value;
        }
        std::wstring text;
        for (const ScriptedNode& child : node.children) {
            text += TextOf(child);
        }
        return text;
    }
    bool Implements(REFIID id) const override {
        return IsEqualIID(id, lmw::kXmlDomNodeInterfaceId) ||
               (script_.type == NODE_ELEMENT && IsEqualIID(id, kElementId));
    }

    const ScriptedNode& script_;
};

template <typename Base>
HRESULT STDMETHODCALLTYPE NodeSequence<Base>::get_item(long index, IXMLDOMNode** item) {
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) {
        *item = nullptr;
        return S_FALSE;
    }
    *item = new StandInNode(nodes_[static_cast<size_t>(index)]);
    return S_OK;
}

class StandInDocument : public RefCounted<UnusedDocument> {
public:
    explicit StandInDocument(ScriptedNode root) : root_(std::move(root)) {}

    HRESULT STDMETHODCALLTYPE put_async(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_validateOnParse(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE put_resolveExternals(VARIANT_BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE load(VARIANT, VARIANT_BOOL* loaded) override {
        *loaded = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_documentElement(IXMLDOMElement** element) override {
        // The element holds the document, whose script it reads.
        *element = new DocumentElement(root_, this);
        return S_OK;
    }

private:
    class DocumentElement : public StandInNode {
    public:
        DocumentElement(const ScriptedNode& script, IXMLDOMDocument* owner)
            : StandInNode(script), owner_(owner) {
            owner_->AddRef();
        }
        ~DocumentElement() override { owner_->Release(); }
        DocumentElement(const DocumentElement&) = delete;
        DocumentElement& operator=(const DocumentElement&) = delete;

    private:
        IXMLDOMDocument* owner_;
    };

    bool Implements(REFIID id) const override {
        return IsEqualIID(id, lmw::kXmlDomDocumentInterfaceId) ||
               IsEqualIID(id, lmw::kXmlDomNodeInterfaceId);
    }

    ScriptedNode root_;
};

}  // namespace

ScriptedNode Element(const std::wstring& name, std::vector<ScriptedNode> children,
                     std::vector<ScriptedNode> attributes) {
    ScriptedNode node;
    node.baseName = name;
    node.children = std::move(children);
    node.attributes = std::move(attributes);
    return node;
}

ScriptedNode Text(const std::wstring& text) {
    ScriptedNode node;
    node.type = NODE_TEXT;
    node.value = text;
    return node;
}

ScriptedNode Attribute(const std::wstring& prefix, const std::wstring& baseName,
                       const std::wstring& value) {
    ScriptedNode node;
    node.type = NODE_ATTRIBUTE;
    node.prefix = prefix;
    node.baseName = baseName;
    node.value = value;
    return node;
}

ScriptedNode EntityReference(const std::wstring& name, std::vector<ScriptedNode> expansion) {
    ScriptedNode node;
    node.type = NODE_ENTITY_REFERENCE;
    node.baseName = name;
    node.children = std::move(expansion);
    return node;
}

IXMLDOMDocument* NewStandInDocument(const ScriptedNode& root) {
    return new StandInDocument(root);
}

}  // namespace lmwtest
