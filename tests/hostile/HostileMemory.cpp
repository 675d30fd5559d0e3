/*
 * Places test bytes flush against the end of a run of pages, then locks those pages with
 * VirtualProtect; wide strings go the same way, with their terminator last. EdgeBlock owns its
 * reservation: a move empties the source, and Release may run twice. Output buffers rely instead
 * on a pattern that is compared after the call.
 */
#include "hostile/HostileMemory.h"

#include <cstring>
#include <stdexcept>

namespace lmwhostile {

namespace {

size_t PageSize() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwPageSize;
}

}  // namespace

EdgeBlock::EdgeBlock(const void* data, size_t bytes) {
    const size_t page = PageSize();
    // Rounds up to whole pages and gives zero bytes one page: with 4096-byte pages, 4096 bytes
    // take 1, 4097 take 2 and 0 take 1. For zero bytes the start is then the first inaccessible
    // byte.
    const size_t dataPages = (bytes + page - 1) / page + (bytes == 0 ? 1 : 0);
    base_ = VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (base_ == nullptr) {
        throw std::runtime_error("cannot allocate an input block");
    }
    auto* end = static_cast<unsigned char*>(base_) + dataPages * page;
    auto* start = end - bytes;
    if (bytes != 0) {
        std::memcpy(start, data, bytes);
    }
    DWORD former = 0;
    // The copy has to come first, since these pages refuse writes from here on.
    VirtualProtect(base_, dataPages * page, PAGE_READONLY, &former);
    VirtualProtect(end, page, PAGE_NOACCESS, &former);
    start_ = start;
}

EdgeBlock::~EdgeBlock() {
    Release();
}

EdgeBlock::EdgeBlock(EdgeBlock&& other) noexcept : base_(other.base_), start_(other.start_) {
    other.base_ = nullptr;
    other.start_ = nullptr;
}

EdgeBlock& EdgeBlock::operator=(EdgeBlock&& other) noexcept {
    if (this != &other) {
        Release();
        base_ = other.base_;
        start_ = other.start_;
        other.base_ = nullptr;
        other.start_ = nullptr;
    }
    return *this;
}

void EdgeBlock::Release() {
    if (base_ != nullptr) {
        VirtualFree(base_, 0, MEM_RELEASE);
    }
    base_ = nullptr;
    start_ = nullptr;
}

EdgeString::EdgeString(const std::optional<std::wstring>& text) {
    if (text) {
        block_ = EdgeBlock(text->c_str(), (text->size() + 1) * sizeof(wchar_t));
    }
}

const void* NoAccessAddress() {
    static void* page = VirtualAlloc(nullptr, PageSize(), MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    return page;
}

GuardedBuffer::GuardedBuffer(size_t bytes) : size_(bytes), bytes_(bytes + kGuardBytes, kFill) {
    std::memset(bytes_.data() + size_, kGuard, kGuardBytes);
}

bool GuardedBuffer::GuardsIntact() const {
    for (size_t i = size_; i < bytes_.size(); ++i) {
        if (bytes_[i] != kGuard) {
            return false;
        }
    }
    return true;
}

}  // namespace lmwhostile
