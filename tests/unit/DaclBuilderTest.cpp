// The DACL that grants the everyone group its shared-folder access, built from security
// descriptors made in memory (Wine keeps no ACLs on disk).
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <cstring>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/LocalMemory.h"
#include "platform/SharedFolder.h"
#include "support/CaseName.h"

namespace {

constexpr BYTE kInherit = CONTAINER_INHERIT_ACE | OBJECT_INHERIT_ACE;

class Sid {
public:
    explicit Sid(const wchar_t* text) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(text, &sid)) {
            throw std::runtime_error("bad test SID");
        }
        sid_.reset(sid);
    }
    PSID get() const { return sid_.get(); }
    DWORD size() const { return GetLengthSid(sid_.get()); }

private:
    lmw::LocalMemory<void> sid_;
};

const Sid& Everyone() {
    static const Sid sid(L"S-1-1-0");
    return sid;
}
const Sid& Administrators() {
    static const Sid sid(L"S-1-5-32-544");
    return sid;
}
const Sid& Users() {
    static const Sid sid(L"S-1-5-32-545");
    return sid;
}

std::string SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) {
        return "?";
    }
    lmw::LocalMemory<wchar_t> owned(text);
    return std::string(text, text + wcslen(text));
}

// An ACL with room to spare, zeroed beyond what is in use.
class TestAcl {
public:
    explicit TestAcl(DWORD revision = ACL_REVISION) : bytes_(1024, 0) {
        InitializeAcl(get(), static_cast<DWORD>(bytes_.size()), revision);
    }
    PACL get() { return reinterpret_cast<PACL>(bytes_.data()); }

    TestAcl& Allow(const Sid& sid, DWORD mask, BYTE flags = 0) {
        EXPECT_TRUE(AddAccessAllowedAceEx(get(), ACL_REVISION, flags, mask, sid.get()));
        return *this;
    }
    TestAcl& Deny(const Sid& sid, DWORD mask, BYTE flags = 0) {
        EXPECT_TRUE(AddAccessDeniedAceEx(get(), ACL_REVISION, flags, mask, sid.get()));
        return *this;
    }
    TestAcl& Raw(DWORD revision, const std::vector<BYTE>& entry) {
        EXPECT_TRUE(AddAce(get(), revision, MAXDWORD, const_cast<BYTE*>(entry.data()),
                           static_cast<DWORD>(entry.size())));
        return *this;
    }

private:
    std::vector<BYTE> bytes_;
};

// Entries as "type/flags/mask/SID" for the plain layouts, "type/flags/size" for others.
std::vector<std::string> Describe(PACL acl) {
    std::vector<std::string> entries;
    ACL_SIZE_INFORMATION sizes{};
    if (acl == nullptr || !GetAclInformation(acl, &sizes, sizeof(sizes), AclSizeInformation)) {
        return entries;
    }
    for (DWORD i = 0; i < sizes.AceCount; ++i) {
        void* entry = nullptr;
        GetAce(acl, i, &entry);
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        char text[64] = {};
        if (header->AceType <= ACCESS_DENIED_ACE_TYPE && header->AceSize >= 16 &&
            IsValidSid(static_cast<BYTE*>(entry) + 8) &&
            GetLengthSid(static_cast<BYTE*>(entry) + 8) + 8 <= header->AceSize) {
            DWORD mask = 0;
            std::memcpy(&mask, static_cast<BYTE*>(entry) + 4, sizeof(mask));
            snprintf(text, sizeof(text), "%u/%02x/%06lx/", header->AceType, header->AceFlags,
                     static_cast<unsigned long>(mask));
            entries.push_back(text + SidText(static_cast<BYTE*>(entry) + 8));
        } else {
            snprintf(text, sizeof(text), "%u/%02x/size %u", header->AceType, header->AceFlags,
                     header->AceSize);
            entries.push_back(text);
        }
    }
    return entries;
}

const std::string kNewEntry = "0/03/12019f/S-1-1-0";

// An object entry without GUIDs... but with its flags and object type chosen so that the
// bytes at offset 8 read as the everyone SID to code that ignores the entry's layout.
std::vector<BYTE> ObjectEntryLookingLikeEveryone() {
    std::vector<BYTE> entry = {ACCESS_ALLOWED_OBJECT_ACE_TYPE, 0, 44, 0, 0xFF, 0x01, 0x1F, 0x00,
                               0x01, 0x01, 0x00, 0x00,                            // flags 0x101
                               0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // GUID
    const BYTE* admins = static_cast<const BYTE*>(Administrators().get());
    entry.insert(entry.end(), admins, admins + Administrators().size());
    return entry;
}

// A plain allowed entry whose SID claims one sub-authority more than the entry holds.
std::vector<BYTE> TruncatedEveryoneEntry() {
    return {ACCESS_ALLOWED_ACE_TYPE, 0, 16, 0, 0xFF, 0x01, 0x1F, 0x00,
            0x01, 0x01, 0, 0, 0, 0, 0, 0x01};
}

enum class DaclState { Absent, Null, Present };

// One build: an old descriptor that holds `acl` as `state` says, and the new descriptor
// that receives the list built for the everyone group.
class DaclBuild {
public:
    DaclBuild(PACL acl, DaclState state) {
        InitializeSecurityDescriptor(&oldDescriptor, SECURITY_DESCRIPTOR_REVISION);
        if (state != DaclState::Absent) {
            EXPECT_TRUE(SetSecurityDescriptorDacl(&oldDescriptor, TRUE,
                                                  state == DaclState::Null ? nullptr : acl, FALSE));
        }
        InitializeSecurityDescriptor(&newDescriptor, SECURITY_DESCRIPTOR_REVISION);
    }

    int Run() {
        PACL dacl = nullptr;
        const int result =
            lmw::BuildDaclWithAce(&oldDescriptor, &newDescriptor, &dacl, Everyone().get());
        built.reset(dacl);
        return result;
    }

    SECURITY_DESCRIPTOR oldDescriptor{};
    SECURITY_DESCRIPTOR newDescriptor{};
    lmw::LocalMemory<ACL> built;
};

struct DaclCase {
    const char* what;
    DaclState state;
    std::function<void(TestAcl&)> fill;
    std::vector<std::string> expected;
};

class BuildDaclWithAceCases : public testing::TestWithParam<DaclCase> {};

TEST_P(BuildDaclWithAceCases, OrdersTheEntries) {
    const DaclCase& c = GetParam();
    TestAcl acl(ACL_REVISION_DS);
    if (c.fill) {
        c.fill(acl);
    }
    DaclBuild build(acl.get(), c.state);
    ASSERT_EQ(1, build.Run());
    PACL built = build.built.get();
    EXPECT_EQ(c.expected, Describe(built));

    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    PACL set = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(&build.newDescriptor, &present, &set, &defaulted));
    EXPECT_TRUE(present);
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(built, set);
    EXPECT_TRUE(IsValidAcl(built));
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildDaclWithAceCases, testing::Values(
    DaclCase{"Absent", DaclState::Absent, nullptr, {kNewEntry}},
    DaclCase{"Null", DaclState::Null, nullptr, {kNewEntry}},
    DaclCase{"Empty", DaclState::Present, nullptr, {kNewEntry}},
    DaclCase{"InheritedEveryoneStaysAfterTheNewEntry", DaclState::Present,
             [](TestAcl& a) {
                 a.Allow(Administrators(), FILE_ALL_ACCESS)
                     .Allow(Everyone(), FILE_GENERIC_READ, INHERITED_ACE | kInherit);
             },
             {"0/00/1f01ff/S-1-5-32-544", kNewEntry, "0/13/120089/S-1-1-0"}},
    DaclCase{"ExplicitEveryoneGrantIsReplaced", DaclState::Present,
             [](TestAcl& a) {
                 a.Allow(Everyone(), FILE_GENERIC_READ, kInherit)
                     .Allow(Users(), FILE_GENERIC_READ)
                     .Allow(Everyone(), FILE_ALL_ACCESS)
                     .Allow(Users(), FILE_ALL_ACCESS, INHERITED_ACE);
             },
             {"0/00/120089/S-1-5-32-545", kNewEntry, "0/10/1f01ff/S-1-5-32-545"}},
    DaclCase{"EveryoneDenyIsKept", DaclState::Present,
             [](TestAcl& a) {
                 a.Deny(Everyone(), FILE_WRITE_DATA, kInherit).Allow(Users(), FILE_GENERIC_READ);
             },
             {"1/03/000002/S-1-1-0", "0/00/120089/S-1-5-32-545", kNewEntry}},
    DaclCase{"ObjectEntryIsCopiedUnread", DaclState::Present,
             [](TestAcl& a) { a.Raw(ACL_REVISION_DS, ObjectEntryLookingLikeEveryone()); },
             {"5/00/size 44", kNewEntry}},
    DaclCase{"EntryWithASidPastItsEndIsCopiedUnread", DaclState::Present,
             [](TestAcl& a) { a.Raw(ACL_REVISION, TruncatedEveryoneEntry()); },
             {"0/00/size 16", kNewEntry}}),
    lmwtest::CaseName());

struct ControlCase {
    const char* what;
    SECURITY_DESCRIPTOR_CONTROL old;
    SECURITY_DESCRIPTOR_CONTROL expected;
};

class BuildDaclWithAceControl : public testing::TestWithParam<ControlCase> {};

TEST_P(BuildDaclWithAceControl, CarriesOverInheritanceState) {
    const ControlCase& c = GetParam();
    TestAcl acl;
    acl.Allow(Users(), FILE_GENERIC_READ);
    DaclBuild build(acl.get(), DaclState::Present);
    const SECURITY_DESCRIPTOR_CONTROL bits =
        SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED | SE_DACL_PROTECTED;
    ASSERT_TRUE(SetSecurityDescriptorControl(&build.oldDescriptor, bits, c.old));
    ASSERT_EQ(1, build.Run());
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(&build.newDescriptor, &control, &revision));
    EXPECT_EQ(c.expected, control & bits);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildDaclWithAceControl, testing::Values(
    ControlCase{"None", 0, 0},
    ControlCase{"AutoInherited", SE_DACL_AUTO_INHERITED, SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED},
    ControlCase{"Protected", SE_DACL_PROTECTED, SE_DACL_PROTECTED},
    ControlCase{"AutoInheritedAndProtected", SE_DACL_AUTO_INHERITED | SE_DACL_PROTECTED,
                SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED | SE_DACL_PROTECTED},
    ControlCase{"RequestAlone", SE_DACL_AUTO_INHERIT_REQ, 0}),
    lmwtest::CaseName());

struct RevisionCase {
    const char* what;
    DaclState state;
    DWORD oldRevision;
    std::function<void(TestAcl&)> fill;
    BYTE expected;
};

class BuildDaclWithAceRevision : public testing::TestWithParam<RevisionCase> {};

// Windows refuses an object entry in a list below revision 4, so the revision is kept.
TEST_P(BuildDaclWithAceRevision, KeepsTheOldListsRevision) {
    const RevisionCase& c = GetParam();
    TestAcl acl(c.oldRevision);
    if (c.fill) {
        c.fill(acl);
    }
    DaclBuild build(acl.get(), c.state);
    ASSERT_EQ(1, build.Run());
    PACL built = build.built.get();
    EXPECT_EQ(c.expected, built->AclRevision);
    EXPECT_TRUE(IsValidAcl(built));
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildDaclWithAceRevision, testing::Values(
    RevisionCase{"Absent", DaclState::Absent, ACL_REVISION_DS, nullptr, ACL_REVISION},
    RevisionCase{"Null", DaclState::Null, ACL_REVISION_DS, nullptr, ACL_REVISION},
    RevisionCase{"Revision2", DaclState::Present, ACL_REVISION,
                 [](TestAcl& a) { a.Allow(Users(), FILE_GENERIC_READ); }, ACL_REVISION},
    RevisionCase{"Revision3", DaclState::Present, ACL_REVISION3,
                 [](TestAcl& a) { a.Allow(Users(), FILE_GENERIC_READ); }, ACL_REVISION3},
    RevisionCase{"Revision4Empty", DaclState::Present, ACL_REVISION_DS, nullptr, ACL_REVISION_DS},
    RevisionCase{"Revision4WithAnObjectEntry", DaclState::Present, ACL_REVISION_DS,
                 [](TestAcl& a) {
                     a.Allow(Users(), FILE_GENERIC_READ).Raw(ACL_REVISION_DS, ObjectEntryLookingLikeEveryone());
                 },
                 ACL_REVISION_DS}),
    lmwtest::CaseName());

TEST(BuildDaclWithAce, RefusesMissingArgumentsAndAnOccupiedOutput) {
    SECURITY_DESCRIPTOR oldDescriptor{};
    InitializeSecurityDescriptor(&oldDescriptor, SECURITY_DESCRIPTOR_REVISION);
    SECURITY_DESCRIPTOR newDescriptor{};
    InitializeSecurityDescriptor(&newDescriptor, SECURITY_DESCRIPTOR_REVISION);
    PSID everyone = Everyone().get();
    PACL built = nullptr;
    EXPECT_EQ(0, lmw::BuildDaclWithAce(nullptr, &newDescriptor, &built, everyone));
    EXPECT_EQ(0, lmw::BuildDaclWithAce(&oldDescriptor, nullptr, &built, everyone));
    EXPECT_EQ(0, lmw::BuildDaclWithAce(&oldDescriptor, &newDescriptor, nullptr, everyone));
    EXPECT_EQ(0, lmw::BuildDaclWithAce(&oldDescriptor, &newDescriptor, &built, nullptr));
    EXPECT_EQ(nullptr, built);
    TestAcl held;
    PACL occupied = held.get();
    EXPECT_EQ(0, lmw::BuildDaclWithAce(&oldDescriptor, &newDescriptor, &occupied, everyone));
    EXPECT_EQ(held.get(), occupied);
}

}  // namespace
