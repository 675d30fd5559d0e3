#include "platform/LocalMemory.h"
#include "platform/SharedFolder.h"

namespace lmw {

namespace {

constexpr DWORD kEmptyAclSize = sizeof(ACL);
// An ACE header and an access mask come before the SID in the plain entry types.
constexpr DWORD kSidOffset = sizeof(ACE_HEADER) + sizeof(ACCESS_MASK);
constexpr DWORD kSidHeaderSize = 8;  // revision, count, identifier authority

// The SID of a plain allowed, denied, audit or alarm entry, when it lies wholly inside
// the entry; null for every other layout.
PSID SidOfPlainEntry(const ACE_HEADER* ace) {
    switch (ace->AceType) {
        case ACCESS_ALLOWED_ACE_TYPE:
        case ACCESS_DENIED_ACE_TYPE:
        case SYSTEM_AUDIT_ACE_TYPE:
        case SYSTEM_ALARM_ACE_TYPE:
            break;
        default:
            return nullptr;
    }
    if (ace->AceSize < kSidOffset + kSidHeaderSize) {
        return nullptr;
    }
    const BYTE* sidBytes = reinterpret_cast<const BYTE*>(ace) + kSidOffset;
    const DWORD room = ace->AceSize - kSidOffset;
    const DWORD subAuthorities = sidBytes[1];
    if (kSidHeaderSize + subAuthorities * sizeof(DWORD) > room) {
        return nullptr;
    }
    PSID sid = const_cast<BYTE*>(sidBytes);
    if (!IsValidSid(sid) || GetLengthSid(sid) > room) {
        return nullptr;
    }
    return sid;
}

// Only the trustee's grants are replaced; a deny entry for it stays where it is.
bool IsTrusteeGrant(const ACE_HEADER* ace, PSID trustee) {
    if (ace->AceType != ACCESS_ALLOWED_ACE_TYPE) {
        return false;
    }
    PSID sid = SidOfPlainEntry(ace);
    return sid != nullptr && EqualSid(sid, trustee) != FALSE;
}

// Windows refuses an object entry in a list below ACL_REVISION_DS, so the new list keeps
// the old one's revision.
DWORD RevisionFor(const ACL* oldDacl) {
    if (oldDacl == nullptr || oldDacl->AclRevision < MIN_ACL_REVISION ||
        oldDacl->AclRevision > MAX_ACL_REVISION) {
        return ACL_REVISION;
    }
    return oldDacl->AclRevision;
}

bool AppendEntry(PACL dacl, const ACE_HEADER* ace) {
    return AddAce(dacl, dacl->AclRevision, MAXDWORD, const_cast<ACE_HEADER*>(ace), ace->AceSize) !=
           FALSE;
}

bool CarryOverControl(PSECURITY_DESCRIPTOR oldDescriptor, PSECURITY_DESCRIPTOR newDescriptor) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(oldDescriptor, &control, &revision)) {
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL bits = 0;
    if ((control & SE_DACL_AUTO_INHERITED) != 0) {
        bits |= SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED;
    }
    // A protected list that loses its protection would take the parent's entries again.
    if ((control & SE_DACL_PROTECTED) != 0) {
        bits |= SE_DACL_PROTECTED;
    }
    return bits == 0 || SetSecurityDescriptorControl(newDescriptor, bits, bits) != FALSE;
}

}  // namespace

int BuildDaclWithAce(PSECURITY_DESCRIPTOR oldDescriptor, PSECURITY_DESCRIPTOR newDescriptor,
                     PACL* newDacl, PSID trustee) {
    if (oldDescriptor == nullptr || newDescriptor == nullptr || newDacl == nullptr ||
        *newDacl != nullptr || trustee == nullptr || !IsValidSid(trustee)) {
        return 0;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL oldDacl = nullptr;
    if (!GetSecurityDescriptorDacl(oldDescriptor, &present, &oldDacl, &defaulted)) {
        return 0;
    }
    if (oldDacl == nullptr) {
        present = FALSE;
    }
    ACL_SIZE_INFORMATION sizes{};
    sizes.AclBytesInUse = kEmptyAclSize;
    if (present && !GetAclInformation(oldDacl, &sizes, sizeof(sizes), AclSizeInformation)) {
        return 0;
    }
    const DWORD size = sizes.AclBytesInUse + GetLengthSid(trustee) + kSidOffset;
    LocalMemory<ACL> dacl(static_cast<PACL>(LocalAlloc(LPTR, size)));
    if (!dacl || !InitializeAcl(dacl.get(), size, RevisionFor(present ? oldDacl : nullptr))) {
        return 0;
    }
    const DWORD count = present ? sizes.AceCount : 0;
    DWORD index = 0;
    for (; index < count; ++index) {
        void* entry = nullptr;
        if (!GetAce(oldDacl, index, &entry) || entry == nullptr) {
            return 0;
        }
        const auto* ace = static_cast<const ACE_HEADER*>(entry);
        if ((ace->AceFlags & INHERITED_ACE) != 0) {
            break;
        }
        if (!IsTrusteeGrant(ace, trustee) && !AppendEntry(dacl.get(), ace)) {
            return 0;
        }
    }
    if (!AddAccessAllowedAceEx(dacl.get(), dacl->AclRevision, kSharedFolderInheritance,
                               kSharedFolderAccess, trustee)) {
        return 0;
    }
    for (; index < count; ++index) {
        void* entry = nullptr;
        if (!GetAce(oldDacl, index, &entry) || entry == nullptr ||
            !AppendEntry(dacl.get(), static_cast<const ACE_HEADER*>(entry))) {
            return 0;
        }
    }
    if (!SetSecurityDescriptorDacl(newDescriptor, TRUE, dacl.get(), FALSE)) {
        return 0;
    }
    if (!CarryOverControl(oldDescriptor, newDescriptor)) {
        // The descriptor must not keep pointing at the list that is freed here.
        SetSecurityDescriptorDacl(newDescriptor, FALSE, nullptr, FALSE);
        return 0;
    }
    *newDacl = dacl.release();
    return 1;
}

}  // namespace lmw
