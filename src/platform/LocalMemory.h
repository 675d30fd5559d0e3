// Memory of LocalAlloc, and SIDs of AllocateAndInitializeSid, freed on scope exit.
#pragma once

#include <windows.h>

#include <memory>

namespace lmw {

struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <typename T>
using LocalMemory = std::unique_ptr<T, LocalFreeDeleter>;

struct FreeSidDeleter {
    void operator()(void* sid) const { FreeSid(sid); }
};
using AllocatedSid = std::unique_ptr<void, FreeSidDeleter>;

}  // namespace lmw
