#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "support/CaseName.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace {

using lmwtest::TestDriver;
using Ids = std::vector<WORD>;

struct Record {
    WORD langID;
    WORD flags;
    bool operator==(const Record& other) const { return langID == other.langID && flags == other.flags; }
};

void PrintTo(const Record& record, std::ostream* out) {
    *out << std::hex << record.langID << "/" << record.flags;
}

struct AddRegionValue {
    WORD langID;
    DWORD value;
};

struct RecordsCase {
    const char* what;
    Ids stored;
    DWORD core;  // 0: none stored
    std::vector<AddRegionValue> addRegion;  // languages with a key, and their AddRegion
    std::vector<Record> expected;
};

class LanguageRecords : public testing::TestWithParam<RecordsCase> {
protected:
    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_P(LanguageRecords, FlagAddRegionAndTheCore) {
    const RecordsCase& c = GetParam();
    languages.StoreInstalledLangIDs(c.stored);
    if (c.core != 0) {
        languages.SetCoreLang(c.core);
    }
    for (const AddRegionValue& language : c.addRegion) {
        const std::wstring key = languages.AddLanguageKey(L"Key" + std::to_wstring(language.langID),
                                                          language.langID);
        if (language.value != 0) {
            lmwtest::SetDword(key, L"AddRegion", language.value);
        }
    }
    DWORD size = 0;
    ASSERT_EQ(LMW_E_MOREDATA, instance->GetLanguageRecords(nullptr, &size));
    ASSERT_EQ(c.expected.size() * sizeof(LMWLangRecord), size);
    std::vector<LMWLangRecord> records(c.expected.size());
    ASSERT_EQ(LMW_OK, instance->GetLanguageRecords(records.data(), &size));
    std::vector<Record> got;
    for (const LMWLangRecord& record : records) {
        got.push_back(Record{record.LangID, record.Flags});
    }
    EXPECT_EQ(c.expected, got);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageRecords, testing::Values(
    RecordsCase{"CoreTwiceAndARegionLanguage", {0x0409, 0x0409, 0x0411}, 0x0409,
                {{0x0409, 0}, {0x0411, 1}}, {{0x0409, 2}, {0x0409, 2}, {0x0411, 1}}},
    RecordsCase{"OnlyAddRegionOneCounts", {0x0409, 0x0407, 0x0411}, 0x0409,
                {{0x0407, 2}, {0x0411, 0}}, {{0x0409, 2}, {0x0407, 0}, {0x0411, 0}}},
    RecordsCase{"BothFlags", {0x0409, 0x0409}, 0x0409, {{0x0409, 1}}, {{0x0409, 3}, {0x0409, 3}}},
    RecordsCase{"ALanguageWithoutAKey", {0x0409, 0x0C0A}, 0x0409, {}, {{0x0409, 2}, {0x0C0A, 0}}},
    RecordsCase{"NoCoreMeansCoreZero", {0x0000, 0x0411}, 0, {{0x0411, 1}}, {{0x0000, 2}, {0x0411, 1}}}),
    lmwtest::CaseName());

class LanguageRecordsProtocol : public testing::Test {
protected:
    void SetUp() override {
        languages.SetCoreLang(0x0409);
        languages.StoreInstalledLangIDs({0x0409, 0x0409, 0x0411});
    }

    TestDriver driver;
    lmwtest::LanguageSetup languages{driver};
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
};

TEST_F(LanguageRecordsProtocol, ASmallBufferGetsTheNeededSize) {
    std::vector<LMWLangRecord> records(2, LMWLangRecord{0xCCCC, 0xCCCC});
    DWORD size = 8;
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetLanguageRecords(records.data(), &size));
    EXPECT_EQ(12u, size);
    EXPECT_EQ(0xCCCC, records[0].LangID);
}

TEST_F(LanguageRecordsProtocol, SuccessLeavesTheCallersSize) {
    std::vector<LMWLangRecord> records(8);
    DWORD size = 32;
    EXPECT_EQ(LMW_OK, instance->GetLanguageRecords(records.data(), &size));
    EXPECT_EQ(32u, size);
    EXPECT_EQ(0x0411, records[2].LangID);
}

TEST_F(LanguageRecordsProtocol, ASizePointerIsRequired) {
    std::vector<LMWLangRecord> records(4);
    EXPECT_EQ(LMW_E_INVALIDARG, instance->GetLanguageRecords(records.data(), nullptr));
}

TEST_F(LanguageRecordsProtocol, AListThatCannotBeReadLeavesTheSize) {
    lmwtest::DeleteTree(driver.LanguageKeyPath());
    DWORD size = 0xDEAD;
    EXPECT_EQ(LMW_E_FAIL, instance->GetLanguageRecords(nullptr, &size));
    EXPECT_EQ(0xDEADu, size);
}

TEST_F(LanguageRecordsProtocol, AnEmptyStoredListIsMoreDataAndLeavesTheSize) {
    languages.StoreInstalledLangIDs({});
    DWORD size = 0xDEAD;
    EXPECT_EQ(LMW_E_MOREDATA, instance->GetLanguageRecords(nullptr, &size));
    EXPECT_EQ(0xDEADu, size);
}

TEST_F(LanguageRecordsProtocol, FillingRefusesMissingInput) {
    const WORD langIDs[] = {0x0409};
    std::vector<LMWLangRecord> records(1);
    DWORD size = 4;
    EXPECT_EQ(LMW_E_INVALIDARG, instance->FillLanguageRecords(records.data(), nullptr, langIDs, 1));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->FillLanguageRecords(records.data(), &size, nullptr, 1));
    EXPECT_EQ(LMW_E_INVALIDARG, instance->FillLanguageRecords(records.data(), &size, langIDs, 0));
    EXPECT_EQ(4u, size);
}

}  // namespace
