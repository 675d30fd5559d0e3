// What one call has read of the driver's Language key, shared by the language decisions that
// the call makes, so that each value is read and the key opened once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/AddOnKey.h"

class CLMWrapper;

namespace lmw {

class LanguageReads {
public:
    explicit LanguageReads(CLMWrapper& instance) : instance_(instance) {}
    LanguageReads(const LanguageReads&) = delete;
    LanguageReads& operator=(const LanguageReads&) = delete;

    const CLMWrapper& Instance() const { return instance_; }

    // The Language key opened with KEY_READ at the first use; null when it does not open.
    const AddOnKey* LanguageKey();

    // A 32-bit value of the Language key, asked of the module once: its result and value.
    // Keeping it may throw out of memory; the readers catch that as they always have.
    LONG QueryDword(const wchar_t* valueName, DWORD& value);

    // A decision's answer, kept once made: a result code and what it produced.
    struct Language {
        int result;
        WORD langID;
    };
    struct LanguageList {
        int result;  // 1 when `langIDs` holds the list
        std::vector<WORD> langIDs;
    };
    std::optional<Language> coreLang;
    std::optional<LanguageList> installedLangIDs;  // with the Hebrew rule applied

private:
    struct ReadDword {
        std::wstring name;
        LONG result;
        DWORD value;
    };

    CLMWrapper& instance_;
    std::optional<LONG> opened_;
    std::optional<AddOnKey> languageKey_;
    std::vector<ReadDword> dwords_;
};

// Held by every operation that reads language values. The outermost scope on a thread owns
// the record, and the operations it calls for the same instance on that thread share it; the
// Language key is closed when that scope ends. Another thread, even on the same instance,
// reads for itself. Never hold one across a write of the registry: what it keeps would then
// be stale.
class LanguageReadScope {
public:
    explicit LanguageReadScope(CLMWrapper& instance);
    ~LanguageReadScope();
    LanguageReadScope(const LanguageReadScope&) = delete;
    LanguageReadScope& operator=(const LanguageReadScope&) = delete;

    LanguageReads& Reads() const { return *active_; }

private:
    LanguageReads own_;
    LanguageReads* active_;
    LanguageReads* outer_;  // another instance's, put back when this scope ends
};

}  // namespace lmw
