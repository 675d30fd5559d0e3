// A chain of folders held open so that none can be renamed, removed or swapped for a link
// while files inside the last one are deleted. A folder that someone else holds without
// sharing cannot be held here; it is checked all the same, and the checks of each file's
// own handle then guard what is deleted inside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FileOperations.h"
#include "platform/UniqueHandle.h"

namespace lmw {

class PinnedFolders {
public:
    explicit PinnedFolders(const FileOperations& files) : files_(files) {}
    PinnedFolders(const PinnedFolders&) = delete;
    PinnedFolders& operator=(const PinnedFolders&) = delete;

    // True when every folder opened, none of them is a link or other reparse point, each
    // is a folder except that the last may be a plain file, and the last resolves to
    // `expectedFinalPath` (compared without regard to case). On false nothing stays open.
    bool Pin(const std::vector<std::wstring>& folders, const std::wstring& expectedFinalPath);
    void Release() { handles_.clear(); }

private:
    const FileOperations& files_;
    std::vector<std::unique_ptr<UniqueHandle>> handles_;
};

// True when both paths are equal, ignoring case.
bool SamePath(const std::wstring& first, const std::wstring& second);

}  // namespace lmw
