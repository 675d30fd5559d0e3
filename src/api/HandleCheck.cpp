#include <windows.h>

#include <cstdint>
#include <typeinfo>

#include "api/Boundary.h"

namespace lmw {

namespace {

constexpr DWORD kReadableProtections = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                       PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                                       PAGE_EXECUTE_WRITECOPY;

bool IsReadable(const void* address, size_t size) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    if (start == 0 || start + size < start) {
        return false;
    }
    const uintptr_t end = start + size;
    for (uintptr_t at = start; at < end;) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof(region)) == 0 ||
            region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0 ||
            (region.Protect & kReadableProtections) == 0) {
            return false;
        }
        at = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

bool IsPointerAligned(const void* address) {
    return reinterpret_cast<uintptr_t>(address) % alignof(void*) == 0;
}

#if defined(__GNUC__) || defined(__clang__)
// The Itanium C++ ABI keeps an object's type information behind its vtable pointer: the
// vtable's slot -1 holds the type_info, whose name the comparison reads. None of that is
// guarded, so each step is confirmed to lead to readable memory first.
bool IsReadableText(const char* text) {
    constexpr size_t kLongestName = 4096;
    for (size_t i = 0; i < kLongestName; ++i) {
        if ((i == 0 || reinterpret_cast<uintptr_t>(text + i) % 4096 == 0) &&
            !IsReadable(text + i, 1)) {
            return false;
        }
        if (text[i] == '\0') {
            return true;
        }
    }
    return false;
}

bool TypeQueryIsSafe(const void* object) {
    if (!IsPointerAligned(object) || !IsReadable(object, sizeof(void*))) {
        return false;
    }
    const auto vtable = *static_cast<const void* const* const*>(object);
    if (!IsPointerAligned(vtable) || !IsReadable(vtable - 2, 2 * sizeof(void*))) {
        return false;
    }
    const void* typeInformation = vtable[-1];
    if (!IsPointerAligned(typeInformation) || !IsReadable(typeInformation, 2 * sizeof(void*))) {
        return false;
    }
    return IsReadableText(static_cast<const char* const*>(typeInformation)[1]);
}
#else
// The Microsoft ABI's type query guards its own reads and reports a bad object by
// throwing, which the caller turns into a refusal.
bool TypeQueryIsSafe(const void* object) {
    return IsPointerAligned(object) && IsReadable(object, sizeof(void*));
}
#endif

}  // namespace

bool IsInstanceHandle(const void* handle) {
    if (!TypeQueryIsSafe(handle)) {
        return false;
    }
    try {
        return typeid(*static_cast<const CLMWrapper*>(handle)) == typeid(CLMWrapper);
    } catch (...) {
        return false;
    }
}

}  // namespace lmw
