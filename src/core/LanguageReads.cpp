#include "core/LanguageReads.h"

#include "core/CLMWrapper.h"

namespace lmw {

const AddOnKey* LanguageReads::LanguageKey() {
    if (!opened_) {
        if (!instance_.AddOnModule) {
            return nullptr;
        }
        std::wstring path;
        if (instance_.GetLanguageKeyPath(path) != LMW_OK) {
            return nullptr;
        }
        languageKey_.emplace(*instance_.AddOnModule);
        opened_ = languageKey_->Open(path.c_str(), KEY_READ);
    }
    return *opened_ == ERROR_SUCCESS ? &*languageKey_ : nullptr;
}

LONG LanguageReads::QueryDword(const wchar_t* valueName, DWORD& value) {
    for (const ReadDword& read : dwords_) {
        if (read.name == valueName) {
            value = read.value;
            return read.result;
        }
    }
    const AddOnKey* key = LanguageKey();
    if (key == nullptr) {
        value = 0;
        return ERROR_INVALID_HANDLE;
    }
    ReadDword read{valueName, ERROR_SUCCESS, 0};
    read.result = key->QueryDword(valueName, read.value);
    dwords_.push_back(read);
    value = read.value;
    return read.result;
}

namespace {
// Per thread: a call on one thread never sees what a call on another has read.
thread_local LanguageReads* activeReads = nullptr;
}  // namespace

LanguageReadScope::LanguageReadScope(CLMWrapper& instance)
    : own_(instance), active_(activeReads), outer_(activeReads) {
    if (active_ == nullptr || &active_->Instance() != &instance) {
        active_ = &own_;
        activeReads = &own_;
    }
}

LanguageReadScope::~LanguageReadScope() {
    if (active_ == &own_) {
        activeReads = outer_;
    }
}

}  // namespace lmw
