// Memory that the hostile cases hand to the library. Inputs are read-only and end at the
// edge of an inaccessible page, so that reading past them or writing to them faults at
// once; outputs carry guard bytes after their declared size.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lmwhostile {

class EdgeBlock {
public:
    EdgeBlock() = default;
    EdgeBlock(const void* data, size_t bytes);
    ~EdgeBlock();
    EdgeBlock(EdgeBlock&& other) noexcept;
    EdgeBlock& operator=(EdgeBlock&& other) noexcept;
    EdgeBlock(const EdgeBlock&) = delete;
    EdgeBlock& operator=(const EdgeBlock&) = delete;

    const void* get() const { return start_; }

private:
    void Release();
    void* base_ = nullptr;
    const void* start_ = nullptr;
};

// A terminated wide string in an EdgeBlock; null when there is no text.
class EdgeString {
public:
    EdgeString() = default;
    explicit EdgeString(const std::optional<std::wstring>& text);
    const wchar_t* get() const { return static_cast<const wchar_t*>(block_.get()); }

private:
    EdgeBlock block_;
};

// The first byte of a page that may be neither read nor written.
const void* NoAccessAddress();

class GuardedBuffer {
public:
    static constexpr size_t kGuardBytes = 64;
    static constexpr unsigned char kFill = 0xCD;
    static constexpr unsigned char kGuard = 0xFD;

    explicit GuardedBuffer(size_t bytes);
    void* data() { return bytes_.data(); }
    size_t Bytes() const { return size_; }
    bool GuardsIntact() const;

private:
    size_t size_;
    std::vector<unsigned char> bytes_;
};

}  // namespace lmwhostile
