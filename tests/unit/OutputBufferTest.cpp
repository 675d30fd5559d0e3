#include <gtest/gtest.h>

#include "core/OutputBuffer.h"

namespace {

TEST(WriteStringOut, WithoutBufferReportsTheSizeWithMoreData) {
    DWORD size = 99;
    EXPECT_EQ(LMW_E_MOREDATA, lmw::WriteStringOut(L"abc", nullptr, &size));
    EXPECT_EQ(4u, size);
}

TEST(WriteStringOut, CopiesIntoABufferOfTheReportedSize) {
    wchar_t buffer[4] = {};
    DWORD size = 4;
    EXPECT_EQ(LMW_OK, lmw::WriteStringOut(L"abc", buffer, &size));
    EXPECT_STREQ(L"abc", buffer);
    EXPECT_EQ(4u, size);
}

TEST(WriteStringOut, AnswersTheCallersFailureForATooSmallBuffer) {
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    DWORD size = 3;
    EXPECT_EQ(LMW_E_FAIL, lmw::WriteStringOut(L"abc", buffer, &size, LMW_E_FAIL));
    EXPECT_STREQ(L"ab", buffer);
    EXPECT_EQ(4u, size);

    size = 0;
    buffer[0] = L'x';
    EXPECT_EQ(LMW_E_MOREDATA, lmw::WriteStringOut(L"abc", buffer, &size));
    EXPECT_EQ(L'x', buffer[0]);
    EXPECT_EQ(4u, size);
}

TEST(WriteBytesOut, FollowsTheProtocolInBytes) {
    const WORD ids[] = {0x0409, 0x0411};
    DWORD size = 0;
    EXPECT_EQ(LMW_E_MOREDATA, lmw::WriteBytesOut(ids, sizeof(ids), nullptr, &size));
    EXPECT_EQ(4u, size);

    WORD small[1] = {0xAAAA};
    size = sizeof(small);
    EXPECT_EQ(LMW_E_MOREDATA, lmw::WriteBytesOut(ids, sizeof(ids), small, &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(0xAAAA, small[0]);

    WORD out[3] = {};
    size = sizeof(out);
    EXPECT_EQ(LMW_OK, lmw::WriteBytesOut(ids, sizeof(ids), out, &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(0x0411, out[1]);
}

}  // namespace
