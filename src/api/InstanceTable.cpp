#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

#include "api/Boundary.h"

namespace lmw {

namespace {

// Constant-initialised, so loading the library runs no code for them; the list exists only
// while an instance does. The lock is a plain word rather than an SRWLOCK, which systems
// before 6.0 lack; it is held only for a search of a few entries.
volatile LONG tableLocked = 0;
std::vector<const void*>* liveInstances = nullptr;

class TableLock {
public:
    TableLock() {
        while (InterlockedCompareExchange(&tableLocked, 1, 0) != 0) {
            SwitchToThread();
        }
    }
    ~TableLock() { InterlockedExchange(&tableLocked, 0); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
};

bool Contains(const std::vector<const void*>& table, const void* handle) {
    return std::find(table.begin(), table.end(), handle) != table.end();
}

}  // namespace

bool RegisterInstance(const CLMWrapper* instance) {
    TableLock lock;
    try {
        if (liveInstances == nullptr) {
            liveInstances = new std::vector<const void*>();
        }
        if (!Contains(*liveInstances, instance)) {
            liveInstances->push_back(instance);
        }
        return true;
    } catch (const std::bad_alloc&) {
        if (liveInstances != nullptr && liveInstances->empty()) {
            delete liveInstances;
            liveInstances = nullptr;
        }
        return false;
    }
}

bool UnregisterInstance(const void* handle) {
    TableLock lock;
    if (liveInstances == nullptr) {
        return false;
    }
    const auto entry = std::find(liveInstances->begin(), liveInstances->end(), handle);
    if (entry == liveInstances->end()) {
        return false;
    }
    liveInstances->erase(entry);
    if (liveInstances->empty()) {
        delete liveInstances;
        liveInstances = nullptr;
    }
    return true;
}

bool IsInstanceHandle(const void* handle) {
    TableLock lock;
    return liveInstances != nullptr && Contains(*liveInstances, handle);
}

}  // namespace lmw
