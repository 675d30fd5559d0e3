// The system's list of files to delete or move at the next restart. Wine carries it out
// when the prefix next starts, so a test that marks files saves the value first and puts
// it back at the end; every such test holds one CTest resource lock.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lmwtest {

class PendingRenamesGuard {
public:
    PendingRenamesGuard();  // saves the value as it is
    ~PendingRenamesGuard();  // puts it back, or removes it when there was none
    PendingRenamesGuard(const PendingRenamesGuard&) = delete;
    PendingRenamesGuard& operator=(const PendingRenamesGuard&) = delete;

    // True when `path` is marked for deletion; each test's paths are its own.
    bool IsMarkedForDeletion(const std::wstring& path) const;
    // Every path marked for deletion, as the system recorded it (\??\C:\...).
    std::vector<std::wstring> Marked() const;
    // The paths marked for deletion since the value was saved, however they were written;
    // only tests that hold the list's lock mark anything meanwhile.
    std::vector<std::wstring> MarkedSinceSaved() const;

    // Gives the value another type than REG_MULTI_SZ, which makes every marking fail.
    void Break() const;

private:
    bool existed_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

}  // namespace lmwtest
