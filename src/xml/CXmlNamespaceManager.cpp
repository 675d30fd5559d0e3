#include "xml/CXmlNamespaceManager.h"

#include <algorithm>

CXmlNamespaceManager::CXmlNamespaceManager() {
    try {
        Pairs = std::make_unique<PairList>();
        PairFlags = std::make_unique<FlagMap>();
    } catch (...) {
        Pairs.reset();
        PairFlags.reset();
    }
}

HRESULT CXmlNamespaceManager::AddNamespace(const wchar_t* prefix, const wchar_t* uri) {
    if (prefix == nullptr || uri == nullptr) {
        return E_INVALIDARG;
    }
    if (!Pairs || !PairFlags) {
        return E_FAIL;
    }
    try {
        Pair pair(prefix, uri);
        if (PairFlags->count(pair) != 0) {
            return S_OK;
        }
        std::wstring defaultNamespace = pair.first.empty() ? pair.second : DefaultNamespace;
        // Both containers grow before anything is committed, so a failure changes nothing.
        Pairs->reserve(Pairs->size() + 1);
        PairFlags->emplace(pair, 1);
        Pairs->push_back(std::move(pair));
        DefaultNamespace.swap(defaultNamespace);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT CXmlNamespaceManager::GetDefaultNamespace(std::wstring* uri) const {
    if (uri == nullptr) {
        return E_INVALIDARG;
    }
    if (DefaultNamespace.empty()) {
        return S_FALSE;
    }
    try {
        *uri = DefaultNamespace;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT CXmlNamespaceManager::SetNamespaceFlag(const wchar_t* prefix, const wchar_t* uri) {
    if (prefix == nullptr || uri == nullptr) {
        return E_INVALIDARG;
    }
    if (!PairFlags) {
        return E_FAIL;
    }
    try {
        const auto entry = PairFlags->find(Pair(prefix, uri));
        if (entry == PairFlags->end()) {
            return S_FALSE;
        }
        entry->second = 1;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT CXmlNamespaceManager::GetPrefix(const wchar_t* uri, std::wstring* prefix, int* flag) const {
    return FindPair(true, uri, prefix, flag);
}

HRESULT CXmlNamespaceManager::GetNamespaceURI(const wchar_t* prefix, std::wstring* uri,
                                              int* flag) const {
    return FindPair(false, prefix, uri, flag);
}

HRESULT CXmlNamespaceManager::FindPair(bool byUri, const wchar_t* key, std::wstring* found,
                                       int* flag) const {
    if (key == nullptr || found == nullptr) {
        return E_INVALIDARG;
    }
    if (!Pairs || !PairFlags) {
        return E_FAIL;
    }
    try {
        const std::wstring wanted(key);
        const auto pair = std::find_if(Pairs->begin(), Pairs->end(), [&](const Pair& candidate) {
            return (byUri ? candidate.second : candidate.first) == wanted;
        });
        if (pair == Pairs->end()) {
            return S_FALSE;
        }
        std::wstring result = byUri ? pair->first : pair->second;
        if (flag != nullptr) {
            const auto entry = PairFlags->find(*pair);
            *flag = entry != PairFlags->end() ? entry->second : 0;
        }
        found->swap(result);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
