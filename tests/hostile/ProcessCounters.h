// What a process holds, measured from inside in ways that move under Wine: the usual
// counters (GetProcessHandleCount, the private usage of GetProcessMemoryInfo) stay put
// there, so the handles come from the system handle list and the memory from walks of
// the address space and of the heaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace lmwhostile {

struct ProcessCounters {
    int64_t handles = 0;            // entries of the system handle list owned by this process
    int64_t committedPrivate = 0;   // bytes of MEM_COMMIT, MEM_PRIVATE regions
    int64_t heapBusyBytes = 0;      // bytes of busy blocks over every heap
    int64_t heapBusyBlocks = 0;

    static ProcessCounters Now();
    ProcessCounters operator-(const ProcessCounters& earlier) const;
    std::string Text() const;
};

}  // namespace lmwhostile
