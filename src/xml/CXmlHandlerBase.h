// One XML file loaded through the system's XML document service, with its document
// element's namespace declarations. A load initialises COM on the calling thread, and the
// handler owes that thread the matching uninitialisation until it is released, so a
// handler is loaded, used and destroyed on one thread.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <memory>

#include "xml/CXmlNamespaceManager.h"
#include "xml/ComPtr.h"

class CXmlHandlerBase {
public:
    CXmlHandlerBase() = default;
    virtual ~CXmlHandlerBase();
    CXmlHandlerBase(const CXmlHandlerBase&) = delete;
    CXmlHandlerBase& operator=(const CXmlHandlerBase&) = delete;

    // S_OK with a document element and its declarations; another non-negative result when
    // the file is missing, not well-formed or has no document element. Raises lmw::ComError
    // when the path cannot be copied for the service.
    HRESULT Load(const wchar_t* path);
    void Release();
    // A new copy of the attribute's string value, which the caller frees; S_FALSE and
    // `value` untouched when the attribute is absent.
    HRESULT GetAttributeValue(IXMLDOMNode* node, const wchar_t* name, BSTR* value);

    lmw::ComPtr<IXMLDOMDocument> Document;
    lmw::ComPtr<IXMLDOMElement> DocumentElement;
    std::unique_ptr<CXmlNamespaceManager> Namespaces;
    BOOL ComInitialized = FALSE;

private:
    HRESULT CreateDocument();
    HRESULT ReadNamespaceDeclarations();
    HRESULT AddOwnNamespaceAsDefault();
};
