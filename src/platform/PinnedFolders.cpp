#include "platform/PinnedFolders.h"

namespace lmw {

namespace {

// Every entry of the chain is a real folder, except that the last may be a plain file.
bool IsPlainEntry(DWORD attributes, bool mayBeAFile) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || mayBeAFile);
}

}  // namespace

bool SamePath(const std::wstring& first, const std::wstring& second) {
    return first.size() == second.size() &&
           CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

bool PinnedFolders::Pin(const std::vector<std::wstring>& folders,
                        const std::wstring& expectedFinalPath) {
    Release();
    handles_.reserve(folders.size());
    for (size_t i = 0; i < folders.size(); ++i) {
        const bool isLast = i + 1 == folders.size();
        // Without FILE_SHARE_DELETE nobody can rename or remove the folder while it is held.
        auto handle = std::make_unique<UniqueHandle>();
        handle->reset(OpenFolderForListing(folders[i], FILE_SHARE_READ | FILE_SHARE_WRITE));
        if (!*handle && GetLastError() == ERROR_SHARING_VIOLATION) {
            // Anyone may hold a folder without sharing; that must not stop the clean-up.
            // Such a folder can only be checked, through a handle that sharing never refuses.
            handle->reset(OpenEntryForAttributes(folders[i]));
            if (*handle && !IsPlainEntry(AttributesOf(handle->get()), isLast)) {
                handle->reset();
            }
        }
        handles_.push_back(std::move(handle));
        if (!*handles_.back()) {
            Release();
            return false;
        }
    }
    // Checked once the folders are held, so what is checked is what stays where they could
    // be held.
    for (size_t i = 0; i < folders.size(); ++i) {
        if (!IsPlainEntry(files_.Attributes(folders[i]), i + 1 == folders.size())) {
            Release();
            return false;
        }
    }
    if (handles_.empty() || expectedFinalPath.empty() ||
        !SamePath(FinalPathOf(handles_.back()->get()), expectedFinalPath)) {
        Release();
        return false;
    }
    return true;
}

}  // namespace lmw
