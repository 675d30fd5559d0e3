// The XML namespace of language-module definitions. Every driver's definition files must
// declare exactly this URI as their default namespace.
#pragma once

#include <string>

inline constexpr const wchar_t ModuleNamespaceUri[] =
    L"http://schemas.quelm.example/multilanguage/inkjet/v100";

// True unless `uri` is ModuleNamespaceUri, code unit for code unit.
bool IsUnsupportedNamespace(const std::wstring& uri);
