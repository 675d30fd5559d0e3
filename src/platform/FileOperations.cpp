#include "platform/FileOperations.h"

#include <vector>

#include "platform/EntryOwner.h"
#include "platform/PinnedFolders.h"
#include "platform/UniqueHandle.h"

namespace lmw {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

DWORD FileOperations::Attributes(const std::wstring& path) const {
    return ::GetFileAttributesW(path.c_str());
}

Removal FileOperations::RemoveFile(const std::wstring& path,
                                   const std::wstring& expectedFinalPath) const {
    UniqueHandle file(OpenEntryForAttributes(path, DELETE));
    if (!file) {
        return Removal::Failed;
    }
    const DWORD attributes = AttributesOf(file.get());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Removal::Failed;
    }
    const bool isTheLinkItself = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!isTheLinkItself && !SamePath(FinalPathOf(file.get()), expectedFinalPath)) {
        return Removal::LeadsElsewhere;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};  // its one member is named after a macro
    return SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                      sizeof(disposition))
               ? Removal::Removed
               : Removal::Failed;
}

bool FileOperations::MarkForDeletionAtRestart(const std::wstring& path,
                                              const std::wstring& expectedFinalPath,
                                              MarkedEntry kind) const {
    UniqueHandle entry(OpenEntryForAttributes(path, READ_CONTROL));
    if (!entry) {
        return false;
    }
    const DWORD attributes = AttributesOf(entry.get());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && kind != MarkedEntry::FileOrFolder) ||
        !SamePath(FinalPathOf(entry.get()), expectedFinalPath) ||
        !IsTrustedOwner(OwnerOf(entry.get()))) {
        return false;
    }
    return ::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

bool FileOperations::RemoveFolder(const std::wstring& path) const {
    return ::RemoveDirectoryW(path.c_str()) != FALSE;
}

std::wstring FileOperations::OwnerOf(HANDLE entry) const {
    return OwnerSidOf(entry);
}

std::wstring FinalPathOf(HANDLE handle) {
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD needed = GetFinalPathNameByHandleW(handle, nullptr, 0, flags);
    if (needed == 0) {
        return std::wstring();
    }
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), needed + 1, flags);
    if (length == 0 || length > needed) {
        return std::wstring();
    }
    return std::wstring(buffer.data(), length);
}

std::wstring FinalPathOfFolder(const std::wstring& path) {
    // Attributes alone, which nobody can refuse by holding the folder without sharing;
    // links on the way are followed.
    UniqueHandle folder(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return folder ? FinalPathOf(folder.get()) : std::wstring();
}

HANDLE OpenFolderForListing(const std::wstring& path, DWORD shareMode) {
    // Listing access, not attributes alone, so that the share mode is enforced.
    return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                       shareMode, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

HANDLE OpenEntryForAttributes(const std::wstring& path, DWORD extraAccess) {
    return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | extraAccess, kShareAll, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
}

DWORD AttributesOf(HANDLE entry) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(entry, &information) ? information.dwFileAttributes
                                                           : INVALID_FILE_ATTRIBUTES;
}

}  // namespace lmw
