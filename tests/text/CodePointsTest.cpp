/*
 * Checks, from one table of UTF-16 texts, how text is split into characters and put together
 * again. Each row goes through a single parameterized test: the text is decoded, measured at each
 * index and, where the row says it survives, encoded back. Unpaired surrogates decode to U+FFFD,
 * so those rows are compared in one direction only. A separate test pins the size and the bytes of
 * one encoded character beyond the basic plane.
 */
#include "text/CodePoints.h"

#include "CaseTables.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives text such as "U+0061 U+1F511", so that a failed comparison names the characters.
std::string CodePointList(std::u32string_view codePoints) {
    std::string list;
    for (const char32_t codePoint : codePoints) {
        // The longest piece takes 12 of the 16: a space, U+, eight hex digits and the closing NUL.
        // Four digits is the least width, so a is padded to 0061 while 1F511 keeps its five.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%sU+%04X", list.empty() ? "" : " ",
                      static_cast<unsigned>(codePoint));
        list += hex;
    }
    return list;
}

struct CodePointCase {
    const char* name;
    std::u16string_view text;       // UTF-16 units, unpaired surrogates included
    std::u32string_view codePoints; // what ToCodePoints gives
    std::vector<qsizetype> lengths; // CodePointLengthAt for every index of text
    bool roundTrips;                // FromCodePoints gives text back
};

void PrintTo(const CodePointCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", Text(c.text), "codePoints", CodePointList(c.codePoints),
              "lengths", c.lengths, "roundTrips", c.roundTrips);
}

class CodePointsTest : public testing::TestWithParam<CodePointCase> {};

TEST_P(CodePointsTest, CountCharactersNotUtf16Units) {
    const QString text = Text(GetParam().text);
    EXPECT_EQ(CodePointList(ToCodePoints(text)), CodePointList(GetParam().codePoints));
    std::vector<qsizetype> lengths;
    // The index counts UTF-16 units, so it also lands on the second half of a pair, where the
    // length is 1: a, a pair and b give 1, 2, 1, 1.
    for (qsizetype index = 0; index < text.size(); ++index) {
        lengths.push_back(CodePointLengthAt(text, index));
    }
    EXPECT_EQ(lengths, GetParam().lengths);
    // U+FFFD no longer tells which surrogate it replaced, so those rows cannot be encoded back.
    if (GetParam().roundTrips) {
        EXPECT_EQ(FromCodePoints(GetParam().codePoints), text);
    }
}

// Some literals are cut after a hex escape because it would take the following a as one more
// digit. In the last row the first high surrogate stands alone and the second pairs with the low
// one, hence 1, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePointsTest,
    testing::Values(
        CodePointCase{"Empty", u""sv, U""sv, {}, true},
        CodePointCase{"Ascii", u"ab"sv, U"ab"sv, {1, 1}, true},
        CodePointCase{"BasicPlaneLetters", u"\u00E9\u20AC"sv, U"\u00E9\u20AC"sv, {1, 1}, true},
        CodePointCase{
            "SurrogatePairIsOneCharacter", u"\U0001F511"sv, U"\U0001F511"sv, {2, 1}, true},
        CodePointCase{
            "PairBetweenLetters", u"a\U0001F511b"sv, U"a\U0001F511b"sv, {1, 2, 1, 1}, true},
        CodePointCase{
            "TwoPairs", u"\U00010428\U0001F600"sv, U"\U00010428\U0001F600"sv, {2, 1, 2, 1}, true},
        CodePointCase{"HighSurrogateAtTheEnd", u"a\xD83D"sv, U"a\uFFFD"sv, {1, 1}, false},
        CodePointCase{"HighSurrogateBeforeALetter",
                      u"\xD83D"
                      u"a"sv,
                      U"\uFFFDa"sv,
                      {1, 1},
                      false},
        CodePointCase{"LowSurrogateAlone",
                      u"\xDD11"
                      u"a"sv,
                      U"\uFFFDa"sv,
                      {1, 1},
                      false},
        CodePointCase{"TwoHighSurrogatesThenALow",
                      u"\xD83D\xD83D\xDD11"sv,
                      U"\uFFFD\U0001F511"sv,
                      {1, 2, 1},
                      false}),
    CaseName);

TEST(FromCodePointsTest, WritesCharactersBeyondTheBasicPlaneAsPairs) {
    const QString text = FromCodePoints(U"a\U0001F511"sv);
    // One unit for the letter and two for the pair.
    EXPECT_EQ(text.size(), 3);
    EXPECT_EQ(text, QString::fromUtf8("a\xF0\x9F\x94\x91"));
}

} // namespace
