#include "platform/PinnedFolders.h"

namespace lmw {

bool SamePath(const std::wstring& first, const std::wstring& second) {
    return first.size() == second.size() &&
           CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

bool PinnedFolders::Pin(const std::vector<std::wstring>& folders,
                        const std::wstring& expectedFinalPath) {
    Release();
    handles_.reserve(folders.size());
    for (const std::wstring& folder : folders) {
        // Without FILE_SHARE_DELETE nobody can rename or remove the folder while it is held.
        handles_.push_back(std::make_unique<UniqueHandle>(
            OpenFolderForListing(folder, FILE_SHARE_READ | FILE_SHARE_WRITE)));
        if (!*handles_.back()) {
            Release();
            return false;
        }
    }
    // Checked once the folders are held, so what is checked is what stays.
    for (const std::wstring& folder : folders) {
        const DWORD attributes = files_.Attributes(folder);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
            (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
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
