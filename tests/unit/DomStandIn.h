// A scripted document that CoCreateInstance can hand to the library in place of the
// system's XML document service. It reports what the service on Windows reports and
// Wine's never does: the namespace declaration attributes of the document element, and
// the expansion below an entity reference.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <string>
#include <vector>

namespace lmwtest {

struct ScriptedNode {
    DOMNodeType type = NODE_ELEMENT;
    std::wstring prefix;             // empty: get_prefix answers S_FALSE
    std::wstring baseName;           // answered with S_OK, also when empty
    bool baseNameIsMissing = false;  // get_baseName answers S_FALSE and no string
    std::wstring value;              // an attribute's or a text's value
    std::wstring namespaceUri;       // empty: get_namespaceURI answers S_FALSE
    std::vector<ScriptedNode> attributes;
    std::vector<ScriptedNode> children;
};

ScriptedNode Element(const std::wstring& name, std::vector<ScriptedNode> children = {},
                     std::vector<ScriptedNode> attributes = {});
ScriptedNode Text(const std::wstring& text);
// `prefix`:`baseName`="value"; an empty prefix stands for none.
ScriptedNode Attribute(const std::wstring& prefix, const std::wstring& baseName,
                       const std::wstring& value);
ScriptedNode EntityReference(const std::wstring& name, std::vector<ScriptedNode> expansion);

// A new document, with one reference, whose load succeeds for any path and whose document
// element is `root`.
IXMLDOMDocument* NewStandInDocument(const ScriptedNode& root);

}  // namespace lmwtest
