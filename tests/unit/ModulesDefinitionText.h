// Texts of language-module definition files for the tests.
#pragma once

#include <string>

#include "xml/ModuleNamespace.h"

namespace lmwtest {

inline std::string ModuleNamespace() {
    std::string narrow;
    for (const wchar_t* c = ModuleNamespaceUri; *c != L'\0'; ++c) {
        narrow.push_back(static_cast<char>(*c));
    }
    return narrow;
}

// `text` with every {NS} replaced by the module namespace, and every {NS-CASE} by the
// module namespace with one letter of its path in the other case.
inline std::string WithNamespace(std::string text) {
    const std::string exact = ModuleNamespace();
    std::string otherCase = exact;
    otherCase[otherCase.rfind("inkjet")] = 'I';
    for (const auto& [placeholder, value] : {std::pair<std::string, std::string>{"{NS}", exact},
                                             std::pair<std::string, std::string>{"{NS-CASE}", otherCase}}) {
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
            text.replace(at, placeholder.size(), value);
            at += value.size();
        }
    }
    return text;
}

// A definition whose document element declares the module namespace and holds `content`.
inline std::string Definition(const std::string& content) {
    return "<Module xmlns=\"" + ModuleNamespace() + "\">" + content + "</Module>";
}

}  // namespace lmwtest
