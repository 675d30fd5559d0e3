/*
 * Keeps the written trail of one case: Note appends lines to a fixed buffer, while Describe and
 * Hex turn arguments into short plain text for them. The buffer never grows, so a full log cuts or
 * drops further lines but stays terminated.
 */
#include "hostile/CaseLog.h"

#include <cstdio>
#include <cstring>

namespace lmwhostile {

void CaseLog::Note(const std::string& line) {
    const size_t room = kCapacity - used_;
    if (room <= 2) {
        return;
    }
    // Two bytes stay reserved for the newline and the terminator: with 10 left, at most 8
    // characters are copied.
    const size_t length = line.size() < room - 2 ? line.size() : room - 2;
    std::memcpy(text_ + used_, line.data(), length);
    used_ += length;
    text_[used_++] = '\n';
    text_[used_] = '\0';
}

std::string Describe(const std::wstring& text) {
    std::string out = "\"";
    const size_t shown = text.size() < 40 ? text.size() : 40;
    for (size_t i = 0; i < shown; ++i) {
        const wchar_t c = text[i];
        if (c >= 0x20 && c < 0x7F && c != L'"') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    out += shown < text.size() ? "...\"" : "\"";
    out += " (" + std::to_string(text.size()) + " chars)";
    return out;
}

std::string Describe(const std::optional<std::wstring>& text) {
    return text ? Describe(*text) : std::string("null");
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace lmwhostile
