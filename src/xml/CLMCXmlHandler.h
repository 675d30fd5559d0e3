// Reads a loaded language-module definition into the string tree.
#pragma once

#include "modules/StringTree.h"
#include "xml/CXmlHandlerBase.h"
#include "xml/ModuleNamespace.h"

class CLMCXmlHandler : public CXmlHandlerBase {
public:
    CLMCXmlHandler() = default;

    // Appends one subtree per top-level item of the loaded document under `root`. E_FAIL
    // when nothing was loaded or the default namespace is not ModuleNamespaceUri; the
    // first failing top-level item ends the parse with its result, what came before stays.
    // notRegShortcut 1 leaves out the shortcut and add-registry string sections.
    HRESULT Parse(StringComponent* root, int notRegShortcut);
    // One node and its content under `parent`. A failing child ends its parent's content
    // without failing the parent.
    HRESULT ParseNode(IXMLDOMNode* node, StringComponent* parent, int notRegShortcut);

private:
    HRESULT ParseChildren(IXMLDOMNode* node, StringComponent* target, int notRegShortcut);
    HRESULT ReadElementName(IXMLDOMNode* node, int notRegShortcut, std::wstring& name,
                            bool& addNothing);
};
