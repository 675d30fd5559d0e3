// The namespace declarations of a document element: prefix and URI pairs in the order of
// their registration, a flag per pair and the default namespace.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CXmlNamespaceManager {
public:
    using Pair = std::pair<std::wstring, std::wstring>;  // prefix, URI
    using PairList = std::vector<Pair>;
    using FlagMap = std::map<Pair, int>;  // ordered by code units, prefix first

    // Never throws: when the containers cannot be made, they stay null and every
    // registration reports E_FAIL.
    CXmlNamespaceManager();
    virtual ~CXmlNamespaceManager() = default;
    CXmlNamespaceManager(const CXmlNamespaceManager&) = delete;
    CXmlNamespaceManager& operator=(const CXmlNamespaceManager&) = delete;

    // An empty prefix registers the default namespace. A pair registered already is S_OK.
    HRESULT AddNamespace(const wchar_t* prefix, const wchar_t* uri);
    // S_FALSE, `uri` untouched, when there is no default namespace.
    HRESULT GetDefaultNamespace(std::wstring* uri) const;
    HRESULT SetNamespaceFlag(const wchar_t* prefix, const wchar_t* uri);
    // The first registered pair with that URI (or prefix); S_FALSE when there is none.
    HRESULT GetPrefix(const wchar_t* uri, std::wstring* prefix, int* flag) const;
    HRESULT GetNamespaceURI(const wchar_t* prefix, std::wstring* uri, int* flag) const;

    std::unique_ptr<PairList> Pairs;
    std::unique_ptr<FlagMap> PairFlags;
    std::wstring DefaultNamespace;

private:
    HRESULT FindPair(bool byUri, const wchar_t* key, std::wstring* found, int* flag) const;
};
