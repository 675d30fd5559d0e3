// A compact text form of a string tree: a leaf is its value, an inner node its value with
// its children in parentheses, "Root(A(x),B)" for an inner node holding an inner node and
// a leaf. An empty inner node shows "()", so it never reads as a leaf.
#pragma once

#include <string>

#include "modules/StringTree.h"

namespace lmwtest {

inline std::wstring DumpTree(const StringComponent& node) {
    std::wstring text = node.GetValue();
    const StringComponent::ChildList* children = node.GetChildren();
    if (children == nullptr) {
        return text;
    }
    text += L"(";
    for (size_t i = 0; i < children->size(); ++i) {
        if (i != 0) {
            text += L",";
        }
        const StringComponent* child = (*children)[i];
        text += child != nullptr ? DumpTree(*child) : std::wstring(L"<null>");
    }
    return text + L")";
}

}  // namespace lmwtest
