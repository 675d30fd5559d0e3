/*
 * Checks the name rules in lmw: what is a hexadecimal digit, which names belong to language files,
 * and which stay inside their folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LanguageFileNames.h"

namespace {

TEST(IsHexDigit, AcceptsTheSixteenDigitsInEitherCase) {
    for (const wchar_t c : std::wstring(L"0123456789ABCDEFabcdef")) {
        EXPECT_EQ(1, lmw::IsHexDigit(c)) << static_cast<int>(c);
    }
    // The first six are the direct neighbours of the three digit ranges; the last two are zeros of
    // other scripts.
    for (const wchar_t c : std::wstring(L"/:@G`gxX .\x0660\xFF10")) {
        EXPECT_EQ(0, lmw::IsHexDigit(c)) << static_cast<int>(c);
    }
    EXPECT_EQ(0, lmw::IsHexDigit(L'\0'));
}

TEST(IsLanguageFileName, NamesModulesAndLanguageVariants) {
    // Either the extension is .lmc in any case, or four hexadecimal digits stand directly before a
    // dot.
    for (const wchar_t* name : {L"x.lmc", L"X.Lmc", L".LMC", L"a.b.LMC", L"0804.foo.dll", L"0409.",
                                L"ffff.x"}) {
        EXPECT_TRUE(lmw::IsLanguageFileName(name)) << std::wstring(name).size();
    }
    for (const wchar_t* name : {L"CABINFODEF.XML", L"040.dll", L"0g09.dll", L"0409", L"0409x.dll",
                                L"x.lmc.bak", L"LMC", L"x.lmcx", L""}) {
        EXPECT_FALSE(lmw::IsLanguageFileName(name)) << std::wstring(name).size();
    }
}

TEST(IsPlainFileName, RefusesWhatLeadsOutOfTheFolder) {
    for (const wchar_t* name : {L"0409.dll", L".LMC", L"..a", L"a..", L" "}) {
        EXPECT_TRUE(lmw::IsPlainFileName(name));
    }
    // Names made of dots alone are refused, as is any separator or colon.
    for (const wchar_t* name : {L"", L".", L"..", L"....", L"..\\a", L"a/b", L"C:a", L"a:b"}) {
        EXPECT_FALSE(lmw::IsPlainFileName(name));
    }
}

}  // namespace
