/*
 * Checks how pass phrases are built from a word list and how each step uses up random numbers. A
 * scripted case fixes both the phrase and the exact draws behind it: a word and, for random case,
 * a boolean per word, then the insertion of a digit and a symbol, with the delimiter set between
 * the finished words. The other tests take the parts alone: the word case function, the list of
 * case names, the random insertion and the symbols it picks from.
 */
#include "generator/TPwdGenWords.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "random/Mt19937.h"

#include <QRegularExpression>
#include <cctype>
#include <gtest/gtest.h>

namespace {

using Draw = ScriptedRandom::Draw;
constexpr Draw kTrue{0, 2}; // RandomBoolean is Random(2) == 0
constexpr Draw kFalse{1, 2};

struct PhraseCase {
    const char* name;
    QStringList words;
    int numWords;
    const char* delimiter;
    int wordCase;
    bool addDigitAndSymbol;
    std::vector<std::uint32_t> draws;
    const char* expected;
};

void PrintTo(const PhraseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "words", c.words, "numWords", c.numWords, "delimiter", c.delimiter,
              "wordCase", c.wordCase, "addDigitAndSymbol", c.addDigitAndSymbol, "draws", c.draws,
              "expected", c.expected);
}

class PassPhraseTest : public testing::TestWithParam<PhraseCase> {};

TEST_P(PassPhraseTest, DrawsInTheDocumentedOrder) {
    const PhraseCase& c = GetParam();
    ScriptedRandom source(c.draws);
    TPwdGenWords generator(source);
    // Words() gives access to the generator's own list, so assigning to it loads the words.
    generator.Words() = c.words;
    generator.SetNumWords(c.numWords);
    generator.SetDelimiter(QString::fromUtf8(c.delimiter));
    generator.SetWordCase(c.wordCase);
    generator.SetAddRandomDigitAndSymbol(c.addDigitAndSymbol);
    EXPECT_EQ(generator.Generate(), QString::fromUtf8(c.expected));
    EXPECT_EQ(source.WordsDrawn(), c.draws.size()) << "every scripted draw, and no more";
}

const QStringList kGreek{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma")};

// For the added digit and symbol a first boolean says which goes first (true: the digit). Each
// insertion then draws a word, a character and a side (true: the end). In
// DigitFirstThenSymbolOnOneWord index 2 is the digit 3, put at the end for word3, and index 0 is
// !, put in front for !word3. With two words, b is already B when 5 goes before it. Without words
// or with a count of 0 nothing is drawn, not even for the digit and symbol.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassPhraseTest,
    testing::Values(
        PhraseCase{"OneDrawPerWord", kGreek, 3, "-", pgcNone, false,
                   ScriptedRandom::Draws({{2, 3}, {0, 3}, {2, 3}}), "gamma-alpha-gamma"},
        PhraseCase{"DelimiterOfSeveralCharactersBetweenNeighboursOnly", kGreek, 3, " \xE2\x80\x93 ",
                   pgcNone, false, ScriptedRandom::Draws({{0, 3}, {1, 3}, {2, 3}}),
                   "alpha \xE2\x80\x93 Beta \xE2\x80\x93 gamma"},
        PhraseCase{"EmptyDelimiter", kGreek, 2, "", pgcUpper, false,
                   ScriptedRandom::Draws({{1, 3}, {0, 3}}), "BETAALPHA"},
        PhraseCase{"RandomCaseDrawsAfterEachWord", kGreek, 2, " ", pgcRandom, false,
                   ScriptedRandom::Draws({{1, 3}, kTrue, {0, 3}, kFalse}), "beta ALPHA"},
        PhraseCase{
            "DigitFirstThenSymbolOnOneWord",
            {QStringLiteral("word")},
            1,
            "-",
            pgcNone,
            true,
            ScriptedRandom::Draws({{0, 1}, kTrue, {0, 1}, {2, 10}, kTrue, {0, 1}, {0, 30}, kFalse}),
            "!word3"},
        PhraseCase{"SymbolFirstThenDigit",
                   {QStringLiteral("word")},
                   1,
                   "-",
                   pgcNone,
                   true,
                   ScriptedRandom::Draws(
                       {{0, 1}, kFalse, {0, 1}, {29, 30}, kTrue, {0, 1}, {9, 10}, kTrue}),
                   "word~0"},
        PhraseCase{"DigitAndSymbolAfterTheCase",
                   {QStringLiteral("a"), QStringLiteral("b")},
                   2,
                   "+",
                   pwcCapitalize,
                   true,
                   ScriptedRandom::Draws(
                       {{0, 2}, {1, 2}, kTrue, {1, 2}, {4, 10}, kFalse, {0, 2}, {21, 30}, kTrue}),
                   "A\\+5B"},
        PhraseCase{"OneWordListRepeats",
                   {QStringLiteral("w")},
                   3,
                   " ",
                   pgcNone,
                   false,
                   ScriptedRandom::Draws({{0, 1}, {0, 1}, {0, 1}}),
                   "w w w"},
        PhraseCase{"NoWordsNoDraws", {}, 3, "-", pgcNone, true, {}, ""},
        PhraseCase{"ZeroCountNoDraws", kGreek, 0, "-", pgcNone, true, {}, ""}),
    CaseName);

struct CaseCase {
    const char* name;
    const char* word;
    int wordCase;
    const char* expected;
};

void PrintTo(const CaseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "word", c.word, "wordCase", c.wordCase, "expected", c.expected);
}

class ApplyWordCaseTest : public testing::TestWithParam<CaseCase> {};

// The script offers one true to each case, but only pgcRandom may use it; the others must leave it
// undrawn.
TEST_P(ApplyWordCaseTest, FollowsUnicodeRules) {
    ScriptedRandom source(ScriptedRandom::Draws({kTrue}));
    EXPECT_EQ(ApplyWordCase(QString::fromUtf8(GetParam().word), GetParam().wordCase, source),
              QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(source.WordsDrawn(), GetParam().wordCase == pgcRandom ? 1u : 0u);
}

// Some literals are split because a hex escape takes in all hex digits that follow: in one piece,
// \x89 and COLE would read as \x89C. Upper case may lengthen a word, as ß becomes SS. Capitalizing
// also lowers the rest, so hELLO gives Hello.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyWordCaseTest,
    testing::Values(
        CaseCase{"Original", "MiXeD", pgcNone, "MiXeD"},
        CaseCase{"Lower",
                 "\xC3\x89"
                 "COLE",
                 pgcLower,
                 "\xC3\xA9"
                 "cole"},
        CaseCase{"Upper",
                 "stra\xC3\x9F"
                 "e",
                 pgcUpper, "STRASSE"},
        CaseCase{"CapitalizeMixedCase", "hELLO", pwcCapitalize, "Hello"},
        CaseCase{"CapitalizeMultiByteFirstLetter", "\xC3\xA9LAN", pwcCapitalize, "\xC3\x89lan"},
        // U+10428 DESERET SMALL LETTER LONG I becomes U+10400: one character, two UTF-16 units.
        CaseCase{"CapitalizeBeyondTheBasicPlane", "\xF0\x90\x90\xA8X", pwcCapitalize,
                 "\xF0\x90\x90\x80x"},
        CaseCase{"CapitalizeEmpty", "", pwcCapitalize, ""},
        CaseCase{"RandomTrueIsLower", "MiXeD", pgcRandom, "mixed"},
        CaseCase{"UnknownCaseUnchanged", "MiXeD", 7, "MiXeD"}),
    CaseName);

// The listed words mix both cases, so one left untouched would break the pattern, which takes
// exactly four words, each wholly lower or wholly upper. 200 phrases of four words make the 800
// counted below.
TEST(ApplyWordCaseTest, RandomCaseNeverMixesInsideAWord) {
    Mt19937 source(42);
    TPwdGenWords generator(source);
    generator.Words() = {QStringLiteral("MiXeD"), QStringLiteral("wOrDs")};
    generator.SetNumWords(4);
    generator.SetDelimiter(QStringLiteral(" "));
    generator.SetWordCase(pgcRandom);
    const QRegularExpression oneCaseWords(QStringLiteral("^(([a-z]+|[A-Z]+) ){3}([a-z]+|[A-Z]+)$"));
    int lowerWords = 0;
    for (int phrase = 0; phrase < 200; ++phrase) {
        const QString text = generator.Generate();
        ASSERT_TRUE(oneCaseWords.match(text).hasMatch()) << text.toStdString();
        lowerWords +=
            static_cast<int>(text.count(QRegularExpression(QStringLiteral("\\b[a-z]+\\b"))));
    }
    // Both cases occur: 800 fair choices all alike would be a one-in-2^799 event.
    EXPECT_GT(lowerWords, 0);
    EXPECT_LT(lowerWords, 800);
}

// The entry already in the list stays, so the five cases take positions 1 to 5, and
// IndexOfWordCase counts it too. Positions -1 and 6 lie outside the list and fall back to pgcNone.
TEST(WordCaseListTest, FillsNamesWithValuesAndFindsThem) {
    NamedValueList items{{QStringLiteral("kept"), 99}};
    FillWordCaseList(items);
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.at(1).Name, QStringLiteral("Original"));
    EXPECT_EQ(items.at(4).Name, QStringLiteral("Capitalize words"));
    EXPECT_EQ(items.at(5).Name, QStringLiteral("Random case per word"));
    EXPECT_EQ(items.at(5).Value, pgcRandom);
    EXPECT_EQ(GetWordCaseAt(items, 3), pgcUpper);
    EXPECT_EQ(GetWordCaseAt(items, -1), pgcNone);
    EXPECT_EQ(GetWordCaseAt(items, 6), pgcNone);
    EXPECT_EQ(IndexOfWordCase(items, pwcCapitalize), 4);
    EXPECT_EQ(IndexOfWordCase(items, 42), -1);
    EXPECT_EQ(GetWordCaseName(5), QString());
}

// With either input empty there is nothing to pick from, so the function has to return before its
// first draw and leave the list unchanged.
TEST(InsertRandomCharTest, NoDrawsWhenListOrCharactersAreEmpty) {
    ScriptedRandom source({});
    QStringList empty;
    InsertRandomChar(empty, kWordDigits, source);
    QStringList words{QStringLiteral("w")};
    InsertRandomChar(words, QString(), source);
    EXPECT_EQ(words, QStringList{QStringLiteral("w")});
    EXPECT_EQ(source.WordsDrawn(), 0u);
}

TEST(WordSymbolsTest, AreThePunctuationWithoutQuotes) {
    EXPECT_EQ(kWordSymbols.size(), 30);
    // From ! to ~ ASCII has 94 characters; 62 are letters and digits, and the other 32 less the
    // two quotes make 30. The cast matters because ispunct takes values of unsigned char. Ending
    // at ~, 126, keeps c within a signed char.
    for (char c = '!'; c <= '~'; ++c) {
        const bool punctuation =
            std::ispunct(static_cast<unsigned char>(c)) && c != '"' && c != '\'';
        EXPECT_EQ(kWordSymbols.contains(QLatin1Char(c)), punctuation) << c;
    }
}

} // namespace
