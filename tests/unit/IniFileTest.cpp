/*
 * Checks how lmw::ReadIniValue tells a present value from a missing one and what it leaves in the
 * caller's string, each test working on an INI file in a folder of its own.
 */
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "support/TestFiles.h"

namespace {

class IniFile : public testing::Test {
protected:
    lmwtest::TestFolder folder;
    // Initialised from `folder`, which must therefore stay declared before it.
    std::wstring iniPath = folder.Path() + L"Driver.ini";
};

TEST_F(IniFile, ReadsAValue) {
    lmwtest::WriteIniValue(iniPath, L"S", L"K", L"value");
    std::wstring value;
    ASSERT_TRUE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
    EXPECT_EQ(L"value", value);
}

TEST_F(IniFile, AnEmptyValueIsPresent) {
    lmwtest::WriteIniValue(iniPath, L"S", L"K", L"");
    std::wstring value = L"old";
    ASSERT_TRUE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
    EXPECT_EQ(L"", value);
}

TEST_F(IniFile, AMissingKeyOrTheTextErrorCountsAsMissing) {
    std::wstring value = L"old";
    EXPECT_FALSE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
    lmwtest::WriteIniValue(iniPath, L"S", L"K", L"Error");
    EXPECT_FALSE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
    // Neither failed read touched the string, so a caller can keep a default in it.
    EXPECT_EQ(L"old", value);
    // Only the exact spelling "Error" counts as missing; in lower case it is an ordinary value.
    lmwtest::WriteIniValue(iniPath, L"S", L"K", L"error");
    EXPECT_TRUE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
}

TEST_F(IniFile, ALongValueArrivesCutTo259Characters) {
    // 300 characters come back as 259, still reported as success.
    lmwtest::WriteIniValue(iniPath, L"S", L"K", std::wstring(300, L'v').c_str());
    std::wstring value;
    ASSERT_TRUE(lmw::ReadIniValue(iniPath.c_str(), L"S", L"K", value));
    EXPECT_EQ(259u, value.size());
}

}  // namespace
