#include "platform/SharedFolder.h"

#include <memory>
#include <new>

#include "platform/LocalMemory.h"
#include "platform/PathSplit.h"

namespace lmw {

namespace {
constexpr size_t kParentCapacity = 260;
}

int CreateParentDirectories(const std::wstring& path) {
    std::wstring drive;
    std::wstring folder;
    if (!SplitDriveAndFolder(path, drive, folder)) {
        // Too long a folder part to split: there is no parent to name.
        drive.clear();
        folder.clear();
    }
    std::wstring parent = drive + folder;
    if (parent.size() >= kParentCapacity) {
        return -1;
    }
    if (!parent.empty() && parent.back() == L'\\') {
        parent.pop_back();
    }
    if (GetFileAttributesW(parent.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return 1;
    }
    if (CreateSharedDirectory(parent) == 1) {
        return 1;
    }
    if (parent.empty() || parent == path) {
        return -1;
    }
    const int above = CreateParentDirectories(parent);
    return above == 1 ? CreateSharedDirectory(parent) : above;
}

int CreateSharedDirectory(const std::wstring& folder) {
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        return -1;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID built = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &built)) {
        return -1;
    }
    const AllocatedSid everyone(built);
    GrantAccessToFile(folder, everyone.get());
    return 1;
}

int GrantAccessToFile(const std::wstring& path, PSID trustee) {
    DWORD needed = 0;
    if (GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) {
        return 0;
    }
    std::unique_ptr<BYTE[]> oldDescriptor(new (std::nothrow) BYTE[needed]);
    if (!oldDescriptor ||
        !GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, oldDescriptor.get(), needed,
                          &needed)) {
        return 0;
    }
    SECURITY_DESCRIPTOR newDescriptor{};
    if (!InitializeSecurityDescriptor(&newDescriptor, SECURITY_DESCRIPTOR_REVISION)) {
        return 0;
    }
    PACL built = nullptr;
    if (BuildDaclWithAce(oldDescriptor.get(), &newDescriptor, &built, trustee) != 1 ||
        built == nullptr) {
        return 0;
    }
    const LocalMemory<ACL> newDacl(built);
    return SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, &newDescriptor) ? 1 : 0;
}

}  // namespace lmw
