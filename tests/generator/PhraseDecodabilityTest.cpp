// Whether words and the gap texts around them read back one way: lists that the
// digit, the symbol or the delimiter make ambiguous, and lists that stay readable
// although a word holds one of them.

#include "generator/PhraseDecodability.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

struct ReadingCase {
    const char* name;
    const char* words; // separated by spaces
    const char* delimiter;
    bool insertions;
    bool oneWay;
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    PrintCase(out, c.name, "words", c.words, "delimiter", c.delimiter, "insertions", c.insertions,
              "oneWay", c.oneWay);
}

class PhraseDecodabilityTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(PhraseDecodabilityTest, ReadsAsExpected) {
    const ReadingCase& c = GetParam();
    const QStringList words = QString::fromLatin1(c.words).split(QLatin1Char(' '));
    const QString delimiter = QString::fromLatin1(c.delimiter);
    EXPECT_EQ(PhraseReadsOneWay(words, GapTexts(delimiter, c.insertions)), c.oneWay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseDecodabilityTest,
    testing::Values(ReadingCase{"HyphenatedWordWithoutItsPieces", "drop-down down", "-", true,
                                true},
                    ReadingCase{"HyphenatedWordWithItsPieces", "no-res no res", "-", false, false},
                    ReadingCase{"WordEndingInASymbol", "x- x", " ", true, false},
                    ReadingCase{"PiecesTakeAnInsertedHyphen", "no-res no res", "", true, false},
                    ReadingCase{"WordEndingInADigit", "x5 x", " ", true, false},
                    ReadingCase{"WordEndingInADigitNothingInserted", "x5 x", " ", false, true},
                    ReadingCase{"SymbolBesideItsLikeAsDelimiter", "x y", "-", true, true},
                    ReadingCase{"RunTogetherPrefixFree", "ab cd", "", true, true},
                    ReadingCase{"RunTogetherPrefixes", "a ab b", "", false, false},
                    // x 5 5x and x5 5 x.
                    ReadingCase{"DigitDelimiterAndDigitWords", "x 5x x5", "5", false, false},
                    ReadingCase{"EmptyWord", "x ", " ", false, false}),
    CaseName);

} // namespace
