// The ink, string, web-address and WAT-file answers: where each is looked up, in which
// order, and how registry and INI texts are taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/LoadedModule.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"
#include "unit/InformationFixture.h"

namespace {

using lmwtest::Answer;
using lmwtest::InformationTest;

// The tests below also spell this identifier out, as in "InkInfo:EU" and "Names:EU", so changing
// it here alone would make them write to names the query no longer reads.
constexpr const wchar_t* kPrinterRegionId = L"EU";

// The six places of ink information, in the order they are tried in mode 2.
enum InkPlace { kInkRG, kInkR, kInkIniR, kInkG, kInkPlain, kInkIniPlain, kInkPlaces };

// The parameter is a pair: the mode to run in, and the first place that holds a value.
class InkOrder : public InformationTest,
                 public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Stores a text that names its own place, so the answer alone tells where it was read: Put(2)
    // writes "place2" to the INI section InkInfo:EU. The default branch serves kInkIniPlain, the
    // one place without a case of its own.
    void Put(int place) const {
        const std::wstring text = L"place" + std::to_wstring(place);
        const std::wstring withR = std::wstring(L"InkInfo:") + kPrinterRegionId;
        switch (place) {
        case kInkRG: SetText(withR + geoSuffix, L"Color", text); break;
        case kInkR: SetText(withR, L"Color", text); break;
        case kInkIniR: driver.SetIni(withR.c_str(), L"Color", text.c_str()); break;
        case kInkG: SetText(L"InkInfo" + geoSuffix, L"Color", text); break;
        case kInkPlain: SetText(L"InkInfo", L"Color", text); break;
        default: driver.SetIni(L"InkInfo", L"Color", text.c_str()); break;
        }
    }
};

// Every place from `first` on holds a value: the answer shows which one is tried first.
TEST_P(InkOrder, AnswersTheFirstPlaceThatHoldsTheValue) {
    const int mode = std::get<0>(GetParam());
    const int first = std::get<1>(GetParam());
    instance->Mode = mode;
    instance->PrinterRegionId = kPrinterRegionId;
    // In mode 1 with first = 1, places 1 to 5 are filled and the answer must be max(1, 3) = 3, the
    // first name without the region. In mode 2 the same start answers place 1.
    for (int place = first; place < kInkPlaces; ++place) {
        Put(place);
    }
    // Mode 1 has no printer region identifier, so the names carrying it are never read.
    const int expected = mode == LMW_MODE_PRINTER ? first : std::max(first, static_cast<int>(kInkG));
    const Answer answer = AskInk(L"Color");
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"place" + std::to_wstring(expected), answer.text);
    // The size counts the terminator: "place3" has 6 characters and answers 7.
    EXPECT_EQ(answer.text.size() + 1, answer.size);
}

// Two modes times six starting places give 12 cases. The last start, 5, leaves the plain INI
// section as the only source, so it also shows that the search gets that far.
INSTANTIATE_TEST_SUITE_P(Places, InkOrder,
                         testing::Combine(testing::Values(LMW_MODE_DRIVER, LMW_MODE_PRINTER),
                                          testing::Range(0, static_cast<int>(kInkPlaces))));

// Both values lie under names that carry the region, and no plain name holds one, so reading
// either of them in this mode would turn the expected failure into a success.
TEST_F(InformationTest, InkInMode1IgnoresThePrinterRegionNamesAndFailsWithoutTouchingSize) {
    instance->PrinterRegionId = kPrinterRegionId;
    SetText(L"InkInfo:EU", L"Color", L"printer");
    driver.SetIni(L"InkInfo:EU", L"Color", L"printer");
    // 40 is passed in as the size only to be recognised afterwards: a failed query must hand it
    // back unchanged.
    const Answer answer = AskInk(L"Color", 40);
    EXPECT_EQ(LMW_E_FAIL, answer.result);
    EXPECT_EQ(40u, answer.size);
}

// Finding the value ends the search even though there is no room for it. "cyan" needs 4 + 1 = 5; a
// size of 21 would mean that the search went on to the plain value.
TEST_F(InformationTest, InkFoundWithoutABufferEndsTheSearchWithItsSize) {
    AsPrinter(kPrinterRegionId);
    SetText(L"InkInfo:EU", L"Color", L"cyan");
    SetText(L"InkInfo", L"Color", L"a longer plain value");
    const Answer answer = AskInk(L"Color", 0);
    EXPECT_EQ(LMW_E_MOREDATA, answer.result);
    EXPECT_EQ(5u, answer.size);
}

// The fixture user-interface module describes the printer with "RID:;": the identifier is
// empty, and the ink names still carry the ":".
TEST_F(InformationTest, AnEmptyPrinterRegionIdentifierStillAddsTheColon) {
    lmwtest::CopyFixture(L"UIModule.dll", driver.Folder(), L"UI.dll");
    const lmw::LoadedModule module(LoadLibraryW((driver.Folder() + L"UI.dll").c_str()));
    ASSERT_TRUE(module);
    // The text is kept by the module, and a process holds one copy of a module loaded from a given
    // path. Text set through this handle is therefore what a later load of the same file sees.
    module.Resolve<void(WINAPI*)(const wchar_t*)>("UIModuleSetText")(L"MODEL:X1;RID:;");
    driver.SetDriverIni(L"UIModuleI64", L"UI.dll");
    instance->Mode = LMW_MODE_PRINTER;
    instance->UIModule = std::make_unique<CUIDllWrapper>();
    ASSERT_EQ(S_OK, instance->UIModule->SetIniFilePath(driver.IniPath().c_str()));
    // Both names hold a value, so a query that dropped the colon for an empty identifier would
    // answer "plain" here.
    SetText(L"InkInfo:", L"Color", L"empty identifier");
    SetText(L"InkInfo", L"Color", L"plain");
    EXPECT_EQ(L"empty identifier", AskInk(L"Color").text);
    // An empty identifier is a successful answer and not a missing one: the text is empty and the
    // size is 1, for the terminator alone.
    const Answer id = Ask(LMW_INFO_PRINTER_REGION_ID, nullptr, 8);
    EXPECT_EQ(LMW_OK, id.result);
    EXPECT_EQ(L"", id.text);
    EXPECT_EQ(1u, id.size);
}

// The six places of a string, in the order they are tried in mode 2, for region J.
enum StringPlace { kRegC, kIniC, kRegR, kIniR, kRegPlain, kIniPlain, kStringPlaces };

// The parameter is again the pair of mode and first filled place, this time counted in
// StringPlace.
class StringOrder : public InformationTest,
                    public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Even places are registry values and odd ones INI values of the same section name. Place 2
    // goes to the registry under Names:EU, place 3 to the INI section Names:EU.
    void Put(int place) const {
        const std::wstring text = L"place" + std::to_wstring(place);
        // Indexed by StringPlace, so the rows must keep the order of that enum, and the enum must
        // keep registry and INI places alternating for the parity test below.
        static const wchar_t* const kSections[] = {L"Names:J", L"Names:J", L"Names:EU",
                                                   L"Names:EU", L"Names", L"Names"};
        if (place % 2 == 0) {
            SetText(kSections[place], L"Title", text);
        } else {
            driver.SetIni(kSections[place], L"Title", text.c_str());
        }
    }
};

TEST_P(StringOrder, AnswersTheFirstPlaceThatHoldsTheValue) {
    const int mode = std::get<0>(GetParam());
    const int first = std::get<1>(GetParam());
    instance->Mode = mode;
    instance->PrinterRegionId = kPrinterRegionId;
    // The recorded region makes the search try Names:J. Unlike the printer region, it counts in
    // both modes.
    SetRecordedRegion(L"J");
    for (int place = first; place < kStringPlaces; ++place) {
        Put(place);
    }
    // Only places 2 and 3 depend on the printer region, so in mode 1 a start at either one moves
    // on to place 4. Starts 0 and 1 stay as they are, because the names with J are read in that
    // mode too; a plain maximum, as in the ink test, would be wrong here.
    int expected = first;
    if (mode == LMW_MODE_DRIVER && (first == kRegR || first == kIniR)) {
        expected = kRegPlain;
    }
    const Answer answer = AskString(L"Names", L"Title");
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"place" + std::to_wstring(expected), answer.text);
    EXPECT_EQ(answer.text.size() + 1, answer.size);
}

INSTANTIATE_TEST_SUITE_P(Places, StringOrder,
                         testing::Combine(testing::Values(LMW_MODE_DRIVER, LMW_MODE_PRINTER),
                                          testing::Range(0, static_cast<int>(kStringPlaces))));

// Room for 6 characters takes 5 and the terminator, hence "regio", while the size reports the full
// need of 14 + 1 = 15. The plain value would have fitted exactly, but a value found too long is
// not passed over for one that fits.
TEST_F(InformationTest, AStringTooLongForTheBufferEndsTheSearchCutAndSized) {
    SetRecordedRegion(L"J");
    SetText(L"Names:J", L"Title", L"regional title");
    SetText(L"Names", L"Title", L"plain");
    const Answer answer = AskString(L"Names", L"Title", 6);
    EXPECT_EQ(LMW_E_MOREDATA, answer.result);
    EXPECT_EQ(L"regio", answer.text);
    EXPECT_EQ(15u, answer.size);
}

// Neither Names:J nor Names exists in the registry or the INI file, so the search runs out of
// places, and the 33 passed in must come back.
TEST_F(InformationTest, NothingFoundLeavesSizeAsItWas) {
    SetRecordedRegion(L"J");
    const Answer answer = AskString(L"Names", L"Title", 33);
    EXPECT_EQ(LMW_E_FAIL, answer.result);
    EXPECT_EQ(33u, answer.size);
}

// One INI value of `length` characters, and how many of them the query is expected to return.
struct IniLengthCase {
    const char* what;
    DWORD kind;
    size_t length;
    size_t answered;
};

class IniValueLength : public InformationTest, public testing::WithParamInterface<IniLengthCase> {};

TEST_P(IniValueLength, IsCutToTheReadBuffer) {
    const IniLengthCase& c = GetParam();
    std::wstring value;
    // The letters run through the alphabet, so the comparison shows that the start of the value
    // was kept. With one repeated letter, any piece of the right length would pass.
    for (size_t i = 0; i < c.length; ++i) {
        value.push_back(static_cast<wchar_t>(L'a' + i % 26));
    }
    SetRecordedRegion(L"J");
    // The plain INI section is the last place tried and here the only one filled, so the answer
    // must have come through the INI read.
    driver.SetIni(c.kind == LMW_INFO_INK ? L"InkInfo" : L"Names", L"Value", value.c_str());
    const Answer answer = c.kind == LMW_INFO_INK ? AskInk(L"Value") : AskString(L"Names", L"Value");
    // The cut happens while the INI file is read, before the caller's buffer matters, so the query
    // answers LMW_OK and not LMW_E_MOREDATA.
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(value.substr(0, c.answered), answer.text);
}

// Each kind is tried at its limit and one character past it. Ink keeps 63 characters and a string
// 259, which with the terminator makes 64 and 260.
INSTANTIATE_TEST_SUITE_P(Cases, IniValueLength, testing::Values(
    IniLengthCase{"Ink63", LMW_INFO_INK, 63, 63},
    IniLengthCase{"Ink64", LMW_INFO_INK, 64, 63},
    IniLengthCase{"Ink100", LMW_INFO_INK, 100, 63},
    IniLengthCase{"String259", LMW_INFO_STRING, 259, 259},
    IniLengthCase{"String260", LMW_INFO_STRING, 260, 259}),
    lmwtest::CaseName());

// The INI values are the only ones present, so taking the text "Error" as a real value would make
// either query succeed.
TEST_F(InformationTest, AnIniValueReadingErrorCountsAsAbsent) {
    SetRecordedRegion(L"J");
    driver.SetIni(L"Names", L"Title", L"Error");
    driver.SetIni(L"InkInfo", L"Color", L"Error");
    EXPECT_EQ(LMW_E_FAIL, AskString(L"Names", L"Title").result);
    EXPECT_EQ(LMW_E_FAIL, AskInk(L"Color").result);
}

// Raw bytes for one registry value, with the text the query should make of them.
struct RegistryDataCase {
    const char* what;
    std::vector<BYTE> data;
    const wchar_t* expected;  // the INI fallback's text when the value counts as absent
};

class RegistryData : public InformationTest, public testing::WithParamInterface<RegistryDataCase> {};

// The data is text up to its first NUL and never beyond its end, whatever its type.
TEST_P(RegistryData, IsTakenAsTextWithinItsBytes) {
    const RegistryDataCase& c = GetParam();
    SetRecordedRegion(L"J");
    // The bytes are stored with exactly their own count and no terminator added, which is what
    // lets the cases end in the middle of a character or without a NUL.
    SetRaw(L"Names", L"Title", c.data.data(), static_cast<DWORD>(c.data.size()));
    // Present in every case, so a registry value that counts as absent shows up as "from INI",
    // while one that is merely empty answers an empty text.
    driver.SetIni(L"Names", L"Title", L"from INI");
    const Answer answer = AskString(L"Names", L"Title");
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(c.expected, answer.text);
    EXPECT_EQ(answer.text.size() + 1, answer.size);
}

// A character takes two bytes. The three bytes of OddByteCount hold one whole character, "a", and
// the odd byte is dropped. OneByte holds no whole character, yet its value is present and answers
// an empty text; only NoBytes falls through to the INI file.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryData, testing::Values(
    RegistryDataCase{"OnlyItsNul", {0, 0}, L""},
    RegistryDataCase{"NoBytes", {}, L"from INI"},
    RegistryDataCase{"NoTerminator", {'a', 0, 'b', 0}, L"ab"},
    RegistryDataCase{"OddByteCount", {'a', 0, 'b'}, L"a"},
    RegistryDataCase{"OneByte", {'a'}, L""},
    RegistryDataCase{"EndsAtTheFirstNul", {'a', 0, 0, 0, 'b', 0}, L"a"}),
    lmwtest::CaseName());

// A folder as the caller passes it, possibly null, and the path expected back.
struct WatCase {
    const char* what;
    const wchar_t* folder;
    const wchar_t* expected;
};

class WatFilePath : public InformationTest, public testing::WithParamInterface<WatCase> {};

TEST_P(WatFilePath, JoinsFolderLanguageAndExtension) {
    // The value of WatFileI supplies the extension. The name before it is the language as four
    // hexadecimal digits, so 0x0411 gives 0411.WAT.
    driver.SetDriverIni(L"WatFileI", L"WAT");
    const Answer answer = Ask(LMW_INFO_WAT_FILE, GetParam().folder);
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(GetParam().expected, answer.text);
}

// A backslash is put in only when the folder does not end in one, and a null or empty folder gives
// the bare file name without a leading backslash.
INSTANTIATE_TEST_SUITE_P(Cases, WatFilePath, testing::Values(
    WatCase{"Folder", L"C:\\Data", L"C:\\Data\\0411.WAT"},
    WatCase{"FolderWithBackslash", L"C:\\Data\\", L"C:\\Data\\0411.WAT"},
    WatCase{"NullFolder", nullptr, L"0411.WAT"},
    WatCase{"EmptyFolder", L"", L"0411.WAT"}),
    lmwtest::CaseName());

// Works on a bare TestDriver and not on the fixture, because the second half needs a driver for
// which no language can be decided.
TEST(WatFilePathWithoutLanguage, AMissingWatFileIFailsBeforeTheLanguageIsDecided) {
    lmwtest::TestDriver driver;
    auto instance = driver.MakeInstance();
    wchar_t buffer[64] = {};
    DWORD size = 64;
    EXPECT_EQ(LMW_E_FAIL, instance->GetInformation(LMW_INFO_WAT_FILE, nullptr, 0, buffer, &size));
    EXPECT_EQ(64u, size);
    // With the value present the language decision is reached, and it fails.
    driver.SetDriverIni(L"WatFileI", L"WAT");
    EXPECT_NE(LMW_OK, instance->GetInformation(LMW_INFO_WAT_FILE, nullptr, 0, buffer, &size));
    EXPECT_EQ(64u, size);
}

// The key and its value are set separately, so that a missing key and a key without the value are
// distinct cases. `expected` is null for the failing ones, where no text is compared.
struct UrlCase {
    const char* what;
    const wchar_t* own;           // the URLInfo value of the language, or null
    const wchar_t* callers;       // the value under the caller's key, or null
    bool callersKeyExists;
    int expectedResult;
    const wchar_t* expected;
};

class UrlInfo : public InformationTest, public testing::WithParamInterface<UrlCase> {};

TEST_P(UrlInfo, PrefersTheLanguagesValueThenTheCallersKey) {
    const UrlCase& c = GetParam();
    const std::wstring callersKey = driver.DriverKeyPath() + L"\\Caller";
    if (c.own != nullptr) {
        SetText(L"URLInfo", L"Support", c.own);
    }
    // Only creates the key. CallersValueMissing needs it to exist while the value below is left
    // out.
    if (c.callersKeyExists) {
        lmwtest::CreateKey(callersKey);
    }
    if (c.callers != nullptr) {
        lmwtest::SetString(callersKey, L"Support", c.callers);
    }
    const LMWInfoRequest request{callersKey.c_str(), L"Support"};
    // 77 is a recognisable size: a failing case must return it untouched, a successful one
    // replaces it with the length plus the terminator.
    const Answer answer = Ask(LMW_INFO_URL, &request, 77);
    EXPECT_EQ(c.expectedResult, answer.result);
    if (c.expectedResult == LMW_OK) {
        EXPECT_EQ(c.expected, answer.text);
        EXPECT_EQ(answer.text.size() + 1, answer.size);
    } else {
        EXPECT_EQ(77u, answer.size);
    }
}

// OwnValue fills both sources and so shows which is preferred; the other cases leave out the
// language's own value and show what the caller's key gives alone.
INSTANTIATE_TEST_SUITE_P(Cases, UrlInfo, testing::Values(
    UrlCase{"OwnValue", L"http://own", L"http://caller", true, LMW_OK, L"http://own"},
    UrlCase{"CallersKey", nullptr, L"http://caller", true, LMW_OK, L"http://caller"},
    UrlCase{"CallersValueMissing", nullptr, nullptr, true, LMW_E_FAIL, nullptr},
    UrlCase{"CallersKeyMissing", nullptr, nullptr, false, LMW_E_FAIL, nullptr}),
    lmwtest::CaseName());

// The five bytes hold two whole characters and half of a third, so the text is "ht". The value is
// stored as REG_BINARY, which does not keep it from being read as text.
TEST_F(InformationTest, TheCallersUrlValueIsReadWithinItsBytes) {
    const std::wstring callersKey = driver.DriverKeyPath() + L"\\Caller";
    const BYTE odd[] = {'h', 0, 't', 0, 'x'};
    lmwtest::SetValue(callersKey, L"Support", REG_BINARY, odd, sizeof(odd));
    const LMWInfoRequest request{callersKey.c_str(), L"Support"};
    const Answer answer = Ask(LMW_INFO_URL, &request);
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"ht", answer.text);
}

// A query tries the plain names twice when the others give nothing; the second round is
// answered from what the first read.
TEST_F(InformationTest, AQueryOpensEachKeyAndReadsEachValueOnce) {
    // The keys exist but hold no value, so each query has to go through every name before it
    // fails.
    lmwtest::CreateKey(languageKey + L"\\InkInfo");
    lmwtest::CreateKey(languageKey + L"\\InkInfo" + geoSuffix);
    EXPECT_EQ(LMW_E_FAIL, AskInk(L"Color").result);  // builds the language map
    // Counting starts after the first query, so the calls that build the language map are left out
    // of the numbers below.
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_E_FAIL, AskInk(L"Color").result);
    // Two keys exist, InkInfo and its variant with the suffix, and each accounts for one call of
    // either kind. Without reuse, the second round over the plain names would raise the counts.
    EXPECT_EQ(2, driver.AddOnCalls(4));
    EXPECT_EQ(2, driver.AddOnCalls(11));

    SetRecordedRegion(L"J");
    lmwtest::CreateKey(languageKey + L"\\Names");
    lmwtest::CreateKey(languageKey + L"\\Names:J");
    driver.ResetAddOnCalls();
    EXPECT_EQ(LMW_E_FAIL, AskString(L"Names", L"Title").result);
    // The driver key for the recorded region, then Names:J and Names.
    EXPECT_EQ(3, driver.AddOnCalls(4));
    EXPECT_EQ(3, driver.AddOnCalls(11));
    // Equal counts show that the query leaves no key open.
    EXPECT_EQ(driver.AddOnCalls(4), driver.AddOnCalls(7));
}

// The kind of query, and the key and value name under which the late text is stored.
struct RegisteredSinceCase {
    const char* what;
    DWORD kind;
    const wchar_t* subKey;
    const wchar_t* valueName;
};

class RegisteredSince : public InformationTest,
                        public testing::WithParamInterface<RegisteredSinceCase> {};

// The instance's map of language keys was built before its language was registered. The
// first name's look-up misses and discards the map; the next name's builds it anew and
// finds the language, within the same query.
TEST_P(RegisteredSince, ALanguageRegisteredAfterTheMapWasBuiltIsFoundByTheSameQuery) {
    const RegisteredSinceCase& c = GetParam();
    // Takes away the language that the fixture registered, so that the map built below cannot
    // contain it.
    lmwtest::DeleteTree(languageKey);
    lmwtest::LanguageSetup setup(driver);
    // Another language keeps the language list from being empty while the map is built.
    setup.AddLanguageKey(L"English", 0x0409);
    DWORD subKind = LMW_LANGVALUE_RECORDS;
    LMWLangRecord records[4] = {};
    DWORD size = sizeof(records);
    ASSERT_EQ(LMW_OK,
              instance->GetInformation(LMW_INFO_LANGUAGE_VALUE, &subKind, 4, records, &size));
    // Checks the premise: without a map already in place, the query below would simply build a new
    // one and prove nothing about discarding an old one.
    ASSERT_NE(nullptr, instance->LanguageKeyMap);

    // The key must come back at the same path as before, since the rest of the test writes its
    // value beneath it.
    ASSERT_EQ(languageKey, setup.AddLanguageKey(L"Japanese", 0x0411));
    SetRecordedRegion(L"J");
    SetText(c.subKey, c.valueName, L"registered since");
    const Answer answer = c.kind == LMW_INFO_INK ? AskInk(c.valueName)
                                                 : AskString(c.subKey, c.valueName);
    EXPECT_EQ(LMW_OK, answer.result);
    EXPECT_EQ(L"registered since", answer.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisteredSince, testing::Values(
    RegisteredSinceCase{"Ink", LMW_INFO_INK, L"InkInfo", L"Color"},
    RegisteredSinceCase{"String", LMW_INFO_STRING, L"Names", L"Title"}),
    lmwtest::CaseName());

}  // namespace
