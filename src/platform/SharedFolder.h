// Folders that every user of the machine shares: created with read and write access for
// the everyone group, inherited by what is created inside. No export reaches these.
#pragma once

#include <windows.h>

#include <string>

namespace lmw {

// 1 when every folder above `path` exists afterwards, -1 otherwise; `path` itself is not
// created.
int CreateParentDirectories(const std::wstring& path);

// 1 when the folder was created, whether or not the access could be granted; -1 when it
// could not be created (also when it exists) or the everyone identifier cannot be built.
int CreateSharedDirectory(const std::wstring& folder);

// 1 when the DACL with the entry for `trustee` was written to the file or folder, else 0.
int GrantAccessToFile(const std::wstring& path, PSID trustee);

// Builds into *newDacl (null on entry), at the old DACL's revision, the old DACL's explicit
// entries without the trustee's allowed entries, then the trustee's read and write entry,
// then the old inherited entries, and sets it on `newDescriptor` with the old DACL's
// auto-inheritance and protection. 1 on success, the caller then frees *newDacl with
// LocalFree after using the descriptor; 0 otherwise, *newDacl null.
int BuildDaclWithAce(PSECURITY_DESCRIPTOR oldDescriptor, PSECURITY_DESCRIPTOR newDescriptor,
                     PACL* newDacl, PSID trustee);

// The access the trustee's entry grants, and its inheritance.
constexpr DWORD kSharedFolderAccess = FILE_GENERIC_READ | FILE_GENERIC_WRITE;
constexpr BYTE kSharedFolderInheritance = CONTAINER_INHERIT_ACE | OBJECT_INHERIT_ACE;

}  // namespace lmw
