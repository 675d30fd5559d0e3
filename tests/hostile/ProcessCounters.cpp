#include "hostile/ProcessCounters.h"

#include <stdexcept>
#include <vector>

namespace lmwhostile {

namespace {

constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

struct HandleEntry {
    USHORT UniqueProcessId;
    USHORT CreatorBackTraceIndex;
    UCHAR ObjectTypeIndex;
    UCHAR HandleAttributes;
    USHORT HandleValue;
    PVOID Object;
    ULONG GrantedAccess;
};

struct HandleList {
    ULONG NumberOfHandles;
    HandleEntry Handles[1];
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

int64_t CountHandles() {
    static const auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) {
        throw std::runtime_error("no NtQuerySystemInformation");
    }
    std::vector<unsigned char> buffer(1 << 20);
    for (;;) {
        ULONG needed = 0;
        const LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) {
            buffer.resize(buffer.size() * 2 > needed ? buffer.size() * 2 : needed + 4096);
            continue;
        }
        if (status < 0) {
            throw std::runtime_error("the system handle list cannot be read");
        }
        break;
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    const auto self = static_cast<USHORT>(GetCurrentProcessId());
    int64_t count = 0;
    for (ULONG i = 0; i < list->NumberOfHandles; ++i) {
        if (list->Handles[i].UniqueProcessId == self) {
            ++count;
        }
    }
    return count;
}

int64_t CommittedPrivateBytes() {
    int64_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* at = static_cast<unsigned char*>(nullptr);
         VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<unsigned char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            total += static_cast<int64_t>(region.RegionSize);
        }
        if (region.RegionSize == 0) {
            break;
        }
    }
    return total;
}

void WalkHeaps(int64_t& busyBytes, int64_t& busyBlocks) {
    std::vector<HANDLE> heaps(256);
    DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count > heaps.size()) {
        heaps.resize(count);
        count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    }
    busyBytes = 0;
    busyBlocks = 0;
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        if (!HeapLock(heaps[i])) {
            continue;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                busyBytes += entry.cbData;
                ++busyBlocks;
            }
        }
        HeapUnlock(heaps[i]);
    }
}

}  // namespace

ProcessCounters ProcessCounters::Now() {
    ProcessCounters counters;
    WalkHeaps(counters.heapBusyBytes, counters.heapBusyBlocks);
    counters.committedPrivate = CommittedPrivateBytes();
    counters.handles = CountHandles();
    return counters;
}

ProcessCounters ProcessCounters::operator-(const ProcessCounters& earlier) const {
    ProcessCounters difference;
    difference.handles = handles - earlier.handles;
    difference.committedPrivate = committedPrivate - earlier.committedPrivate;
    difference.heapBusyBytes = heapBusyBytes - earlier.heapBusyBytes;
    difference.heapBusyBlocks = heapBusyBlocks - earlier.heapBusyBlocks;
    return difference;
}

std::string ProcessCounters::Text() const {
    return std::to_string(handles) + " handles, " + std::to_string(committedPrivate) + " committed private bytes, " +
           std::to_string(heapBusyBytes) + " busy heap bytes in " + std::to_string(heapBusyBlocks) + " blocks";
}

}  // namespace lmwhostile
