#include "support/PendingRenames.h"

#include <algorithm>
#include <stdexcept>

#include "platform/PinnedFolders.h"
#include "platform/SystemKey.h"

namespace lmwtest {

namespace {

constexpr const wchar_t* kSessionManager = L"System\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kValue = L"PendingFileRenameOperations";

bool Read(DWORD& type, std::vector<BYTE>& data) {
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kSessionManager) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot open the session manager key");
    }
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), kValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        data.clear();
        return false;
    }
    data.assign(size, 0);
    if (size != 0 && RegQueryValueExW(key.get(), kValue, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot read the pending renames");
    }
    data.resize(size);
    return true;
}

// Every string of a REG_MULTI_SZ, empty ones included (a deletion's target is empty).
std::vector<std::wstring> Strings(const std::vector<BYTE>& data) {
    std::vector<std::wstring> strings;
    const auto* text = reinterpret_cast<const wchar_t*>(data.data());
    const size_t count = data.size() / sizeof(wchar_t);
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (text[i] == L'\0') {
            strings.emplace_back(text + start, text + i);
            start = i + 1;
        }
    }
    return strings;
}

// Pairs of source and target; a deletion has an empty target.
std::vector<std::wstring> Deletions(const std::vector<std::wstring>& strings) {
    std::vector<std::wstring> marked;
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        if (!strings[i].empty() && strings[i + 1].empty()) {
            marked.push_back(strings[i]);
        }
    }
    return marked;
}

}  // namespace

PendingRenamesGuard::PendingRenamesGuard() {
    existed_ = Read(type_, data_);
}

PendingRenamesGuard::~PendingRenamesGuard() {
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE) != ERROR_SUCCESS) {
        return;
    }
    if (existed_) {
        RegSetValueExW(key.get(), kValue, 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
    } else {
        RegDeleteValueW(key.get(), kValue);
    }
}

std::vector<std::wstring> PendingRenamesGuard::Marked() const {
    DWORD type = 0;
    std::vector<BYTE> now;
    if (!Read(type, now) || type != REG_MULTI_SZ) {
        return {};
    }
    return Deletions(Strings(now));
}

std::vector<std::wstring> PendingRenamesGuard::MarkedSinceSaved() const {
    std::vector<std::wstring> before =
        (existed_ && type_ == REG_MULTI_SZ) ? Deletions(Strings(data_)) : std::vector<std::wstring>();
    std::vector<std::wstring> added;
    for (const std::wstring& marked : Marked()) {
        const auto earlier = std::find(before.begin(), before.end(), marked);
        if (earlier != before.end()) {
            before.erase(earlier);
        } else {
            added.push_back(marked);
        }
    }
    return added;
}

bool PendingRenamesGuard::IsMarkedForDeletion(const std::wstring& path) const {
    for (const std::wstring& marked : Marked()) {
        if (lmw::SamePath(marked, L"\\??\\" + path)) {
            return true;
        }
    }
    return false;
}

void PendingRenamesGuard::Break() const {
    lmw::SystemKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot open the session manager key for writing");
    }
    const DWORD value = 0;
    if (RegSetValueExW(key.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value)) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot change the pending renames");
    }
}

}  // namespace lmwtest
