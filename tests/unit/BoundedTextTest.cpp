/*
 * Pins down the edges of the text helpers: copying into a buffer of given capacity, reading a
 * buffer that may lack a terminator, and turning numbers into text and back. Buffers start filled
 * with 'x' where a test must tell a written character from an untouched one.
 */
#include <gtest/gtest.h>

#include "platform/BoundedText.h"
#include "platform/NumberText.h"

namespace {

using lmw::BoundedCopy;

TEST(BoundedCopy, CopiesTextThatFitsWithItsTerminator) {
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(S_OK, BoundedCopy(buffer, 4, std::wstring(L"abc")));
    EXPECT_STREQ(L"abc", buffer);
}

// Capacity 3 holds two characters and the terminator, so "abc" is cut to "ab" and the cut is
// reported.
TEST(BoundedCopy, KeepsWhatFitsTerminatedWhenTooSmall) {
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(lmw::kInsufficientBuffer, BoundedCopy(buffer, 3, std::wstring(L"abc")));
    EXPECT_STREQ(L"ab", buffer);
}

TEST(BoundedCopy, RefusesCapacityZeroWithoutWriting) {
    wchar_t buffer[1] = {L'x'};
    EXPECT_EQ(lmw::kInvalidCapacity, BoundedCopy(buffer, 0, std::wstring(L"abc")));
    EXPECT_EQ(L'x', buffer[0]);
}

// Unlike capacity zero, this refusal does write: the first character becomes the terminator.
TEST(BoundedCopy, RefusesCapacityAboveTheLimitLeavingAnEmptyText) {
    wchar_t buffer[8] = {L'x'};
    EXPECT_EQ(lmw::kInvalidCapacity, BoundedCopy(buffer, lmw::kMaxTextCapacity + 1, std::wstring(L"a")));
    EXPECT_EQ(L'\0', buffer[0]);
}

TEST(TextOf, StopsAtTheBufferEndWithoutTerminator) {
    const wchar_t buffer[3] = {L'a', L'b', L'c'};
    EXPECT_EQ(L"abc", lmw::TextOf(buffer));
    const wchar_t shorter[3] = {L'a', L'\0', L'c'};
    EXPECT_EQ(L"a", lmw::TextOf(shorter));
}

TEST(HexDigits, PrintsLowerCaseWithLeadingZeros) {
    EXPECT_EQ(L"0411", lmw::HexDigits(0x0411, 4));
    EXPECT_EQ(L"0c04", lmw::HexDigits(0x0C04, 4));
    EXPECT_EQ(L"ffff", lmw::HexDigits(0xFFFF, 4));
    EXPECT_EQ(L"000000f4", lmw::HexDigits(0xF4, 8));
    // The second argument is a minimum width: five digits are printed in full.
    EXPECT_EQ(L"12345", lmw::HexDigits(0x12345, 4));
}

struct NumberCase {
    const wchar_t* text;
    long hex;
    long decimal;
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, ReadsLikeTheStandardConversion) {
    EXPECT_EQ(GetParam().hex, lmw::ParseHexNumber(GetParam().text));
    EXPECT_EQ(GetParam().decimal, lmw::ParseDecimalNumber(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberText, testing::Values(
    NumberCase{L"0409", 0x0409, 409},
    NumberCase{L"0x0411", 0x0411, 0},
    NumberCase{L"  -1", -1, -1},
    NumberCase{L"+1a", 0x1a, 1},
    NumberCase{L"00010407", 0x10407, 10407},
    NumberCase{L"zz", 0, 0},
    NumberCase{L"", 0, 0},
    NumberCase{L"01", 1, 1}));

}  // namespace
