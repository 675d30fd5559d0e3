// What one hostile case did, step by step, so that a failure or a crash can be read and
// the case run again. Kept in a fixed buffer, so that it can still be printed after the
// process's heap has been damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace lmwhostile {

class CaseLog {
public:
    void Clear() { used_ = 0; text_[0] = '\0'; }
    void Note(const std::string& line);
    const char* Text() const { return text_; }

private:
    static constexpr size_t kCapacity = 16384;
    char text_[kCapacity] = {};
    size_t used_ = 0;
};

// A short readable form: null, or the length and the first characters, escaped.
std::string Describe(const std::optional<std::wstring>& text);
std::string Describe(const std::wstring& text);
std::string Hex(uint64_t value);

}  // namespace lmwhostile
