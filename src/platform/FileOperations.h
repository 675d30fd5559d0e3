// The file functions that clean-up uses, the system's by default. A test derives from it
// only where Wine cannot produce the failure it needs.
#pragma once

#include <windows.h>

#include <string>

namespace lmw {

enum class Removal {
    Removed,
    Failed,          // in use, read-only, a folder: as DeleteFileW would fail
    LeadsElsewhere,  // a link whose deletion would reach its target; left alone
};

// What may stand at a path that is marked for deletion at the next restart.
enum class MarkedEntry {
    File,
    FileOrFolder,
};

class FileOperations {
public:
    FileOperations() = default;
    virtual ~FileOperations() = default;
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    // INVALID_FILE_ATTRIBUTES when they cannot be read.
    virtual DWORD Attributes(const std::wstring& path) const;
    // Deletes the file through one handle that must resolve to `expectedFinalPath` (the
    // "\\?\C:\..." form), unless it is the link itself. Wine shows a link to a file as
    // the file, and deleting it by name would delete the target.
    virtual Removal RemoveFile(const std::wstring& path, const std::wstring& expectedFinalPath) const;
    // Deletion at the next restart: a move to no target. The restart deletes whatever the
    // path leads to by then, so the entry is marked only when, checked through one handle,
    // it is no link or other reparse point, it is a plain file (or a folder, when `kind`
    // allows it), it resolves to `expectedFinalPath`, and its owner is trusted
    // (IsTrustedOwner): nobody without that owner's rights can put another entry in its
    // place. False when it is not marked.
    virtual bool MarkForDeletionAtRestart(const std::wstring& path,
                                          const std::wstring& expectedFinalPath,
                                          MarkedEntry kind) const;
    virtual bool RemoveFolder(const std::wstring& path) const;
    // The owner of an open entry (OwnerSidOf); empty when it cannot be read.
    virtual std::wstring OwnerOf(HANDLE entry) const;
};

// The path a handle resolves to, links followed, in its "\\?\C:\..." form; empty when the
// system cannot tell.
std::wstring FinalPathOf(HANDLE handle);

// The final path of a folder, or empty.
std::wstring FinalPathOfFolder(const std::wstring& path);

// A folder opened for listing; the handle is invalid when it cannot be opened.
HANDLE OpenFolderForListing(const std::wstring& path, DWORD shareMode);

// An entry itself, not what a link there leads to, opened for its attributes and
// `extraAccess` with every sharing allowed. Asking no more than READ_CONTROL besides, it
// opens even while another handle holds the entry without sharing. Invalid when it cannot
// be opened.
HANDLE OpenEntryForAttributes(const std::wstring& path, DWORD extraAccess = 0);

// The attributes of an open entry; INVALID_FILE_ATTRIBUTES when they cannot be read.
DWORD AttributesOf(HANDLE entry);

}  // namespace lmw
