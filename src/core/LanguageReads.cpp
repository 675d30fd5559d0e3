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

LanguageReadScope::LanguageReadScope(CLMWrapper& instance)
    : instance_(instance), own_(instance), active_(instance.ActiveLanguageReads) {
    if (active_ == nullptr) {
        active_ = &own_;
        instance_.ActiveLanguageReads = &own_;
    }
}

LanguageReadScope::~LanguageReadScope() {
    if (active_ == &own_) {
        instance_.ActiveLanguageReads = nullptr;
    }
}

}  // namespace lmw
