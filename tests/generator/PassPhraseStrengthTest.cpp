// Pass-phrase strength as the text that comes out: exact where the phrase reads back
// one way or can be counted, a marked lower bound otherwise, and never above the
// entropy of the phrases enumerated through the generator itself.

#include "generator/PassPhraseStrength.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "generator/TPwdGenWords.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

PasswordParameters Phrase(int words, const char* delimiter, bool digitAndSymbol) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtWords;
    parameters.NumberOfWords = words;
    parameters.WordCase = pgcNone;
    parameters.WordDelimiter = QString::fromLatin1(delimiter);
    parameters.AddRandomDigitAndSymbol = digitAndSymbol;
    return parameters;
}

struct Exact final {
    double Bits = 0;
    double MinEntropyBits = 0;
};

// Every draw sequence of the generator (all equally likely) run through it, and the
// entropy and min-entropy of the phrases that come out.
Exact Enumerated(const PasswordParameters& parameters, const QStringList& list) {
    const auto n = static_cast<std::uint32_t>(parameters.NumberOfWords);
    std::vector<std::uint32_t> sizes(n, static_cast<std::uint32_t>(list.size()));
    if (parameters.AddRandomDigitAndSymbol) {
        sizes.push_back(2); // which goes first; the sizes of the second insertion follow it
        sizes.insert(sizes.end(), {n, 0, 2, n, 0, 2});
    }
    QHash<QString, double> counts;
    double total = 0;
    std::vector<std::uint32_t> choice(sizes.size(), 0);
    const std::function<void(std::size_t)> walk = [&](std::size_t at) {
        if (at == sizes.size()) {
            std::vector<std::uint32_t> script;
            for (std::size_t index = 0; index < sizes.size(); ++index) {
                script.push_back(ScriptedRandom::WordFor(choice[index], sizes[index]));
            }
            ScriptedRandom source(script);
            TPwdGenWords generator(source);
            generator.SetNumWords(parameters.NumberOfWords);
            generator.SetDelimiter(parameters.WordDelimiter);
            generator.SetAddRandomDigitAndSymbol(parameters.AddRandomDigitAndSymbol);
            generator.Words() = list;
            counts[generator.Generate()] += 1;
            total += 1;
            return;
        }
        std::uint32_t size = sizes[at];
        if (size == 0) { // a character set: digits first when the order draw said so
            const bool digitFirst = choice[n] == 0;
            const bool first = at == n + 2;
            size = static_cast<std::uint32_t>(first == digitFirst ? kWordDigits.size()
                                                                  : kWordSymbols.size());
            sizes[at] = size;
        }
        for (std::uint32_t value = 0; value < size; ++value) {
            choice[at] = value;
            walk(at + 1);
        }
        if (sizes.size() > n && (at == n + 2 || at == n + 5)) {
            sizes[at] = 0;
        }
    };
    walk(0);
    Exact exact;
    double likeliest = 0;
    for (const double count : std::as_const(counts)) {
        exact.Bits -= count / total * std::log2(count / total);
        likeliest = std::max(likeliest, count / total);
    }
    exact.MinEntropyBits = -std::log2(likeliest);
    return exact;
}

QStringList Split(const char* words) {
    return QString::fromLatin1(words).split(QLatin1Char(' '));
}

struct PhraseCase {
    const char* name;
    const char* words; // separated by spaces
    const char* delimiter;
    int count;
    bool digitAndSymbol;
};

void PrintTo(const PhraseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "words", c.words, "delimiter", c.delimiter, "count", c.count,
              "digitAndSymbol", c.digitAndSymbol);
}

class PhraseFigureTest : public testing::TestWithParam<PhraseCase> {};

TEST_P(PhraseFigureTest, EqualsTheEnumeratedPhrases) {
    const PhraseCase& c = GetParam();
    const PasswordParameters parameters = Phrase(c.count, c.delimiter, c.digitAndSymbol);
    const StrengthFigure figure = PassPhraseFigure(parameters, Split(c.words));
    const Exact exact = Enumerated(parameters, Split(c.words));
    EXPECT_NEAR(figure.Bits, exact.Bits, 1e-9);
    EXPECT_NEAR(figure.MinEntropyBits, exact.MinEntropyBits, 1e-9);
    EXPECT_FALSE(figure.BitsIsLowerBound);
    EXPECT_FALSE(figure.MinEntropyIsLowerBound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhraseFigureTest,
    testing::Values(
        // 16 draws, 14 texts: aba and bab are read two ways each.
        PhraseCase{"RunTogether", "a ab b ba", "", 2, false},
        PhraseCase{"RunTogetherWithInsertions", "a ab b ba", "", 2, true},
        PhraseCase{"DelimiterInsideAWord", "a-b a b", "-", 2, false},
        PhraseCase{"LongDelimiterRunsOn", "a b", "aa", 3, false},
        // x- - x and x - -x are one text: a symbol beside its like as delimiter.
        PhraseCase{"SymbolDelimiterMerges", "x", "-", 2, true},
        PhraseCase{"SymbolDelimiterMergesThreeWords", "x y", "-", 3, true},
        PhraseCase{"DigitDelimiterMerges", "x", "5", 2, true},
        PhraseCase{"PlainDelimiterKeepsApart", "x y", " ", 2, true},
        PhraseCase{"NoDelimiterPrefixFree", "x yz", "", 2, true},
        PhraseCase{"SymbolInsideAWord", "x-y x", "-", 2, true}),
    CaseName);

// Lists that read one way although a word holds the delimiter or an inserted
// character: exact without counting a single phrase.
class ReadsOneWayTest : public testing::TestWithParam<PhraseCase> {};

TEST_P(ReadsOneWayTest, IsExactWithoutCounting) {
    const PhraseCase& c = GetParam();
    const PasswordParameters parameters = Phrase(c.count, c.delimiter, c.digitAndSymbol);
    const StrengthFigure figure = PassPhraseFigure(parameters, Split(c.words), 0);
    const Exact exact = Enumerated(parameters, Split(c.words));
    EXPECT_FALSE(figure.BitsIsLowerBound);
    EXPECT_FALSE(figure.MinEntropyIsLowerBound);
    EXPECT_NEAR(figure.Bits, exact.Bits, 1e-9);
    EXPECT_NEAR(figure.MinEntropyBits, exact.MinEntropyBits, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsOneWayTest,
    testing::Values(
        // As drop-down in the English list: neither drop nor a lone piece is a word.
        PhraseCase{"DelimiterInsideAWord", "ab-cd cd x", "-", 3, false},
        PhraseCase{"DelimiterInsideTwoWords", "ab-cd-ef cd-x x", "-", 2, false},
        PhraseCase{"DelimiterAtAWordsEnd", "ab- cd", "-", 3, false},
        // A word holding a symbol, or a symbol as delimiter inside a word, with the digit
        // and the symbol inserted: no piece of a word is a word or an insertion.
        PhraseCase{"SymbolInsideAWordSpaced", "ab-cd cd", " ", 2, true},
        PhraseCase{"SymbolInsideAWordRunTogether", "ab-cd cd", "", 2, true},
        PhraseCase{"DelimiterInsideAWordInserted", "ab-cd cd x", "-", 2, true},
        PhraseCase{"DigitInsideAWordInserted", "ab5cd cd", "_", 2, true},
        PhraseCase{"LongSymbolDelimiter", "ab cd", "-+", 2, true}),
    CaseName);

TEST(PhraseFigureTest, ManyRunTogetherWordsAreCountedByTheirTexts) {
    // a and aa, 100 words: a^k for k = 100..200, binomially likely; 2^100 draws.
    const StrengthFigure figure = PassPhraseFigure(Phrase(100, "", false), Split("a aa"));
    double bits = 0;
    for (int k = 0; k <= 100; ++k) {
        const double p = std::exp(std::lgamma(101.0) - std::lgamma(k + 1.0) -
                                  std::lgamma(101.0 - k) - 100 * std::log(2.0));
        bits -= p * std::log2(p);
    }
    EXPECT_NEAR(figure.Bits, bits, 1e-6);
    EXPECT_NEAR(figure.Bits, 4.37, 0.01);
    EXPECT_FALSE(figure.BitsIsLowerBound);
}

TEST(PhraseFigureTest, TooManyToCountIsAMarkedLowerBound) {
    // The same list with no counting allowed: told each word's length, the text reads
    // one way, and here the lengths are all the draws say.
    const StrengthFigure figure = PassPhraseFigure(Phrase(100, "", false), Split("a aa"), 0);
    EXPECT_TRUE(figure.BitsIsLowerBound);
    EXPECT_NEAR(figure.Bits, 0, 1e-9);
    const StrengthFigure hyphens = PassPhraseFigure(Phrase(2, "-", false), Split("a-b a b c"), 0);
    EXPECT_TRUE(hyphens.BitsIsLowerBound);
    EXPECT_NEAR(hyphens.Bits, 2 * 0.75 * std::log2(3.0), 1e-9) << "a-b is a class of its own";
}

// Random small lists over letters that run together, the delimiter and digits: the
// figure never exceeds the enumerated one, counted or bounded, and equals it where it
// says it is exact.
TEST(PhraseFigureTest, RandomListsNeverOverstate) {
    std::mt19937 engine(2024);
    const char* delimiters[] = {"", "-", "a", "ab", "1", " ", "-1", "a-"};
    const QString letters = QStringLiteral("ab-1");
    int bounded = 0;
    for (int round = 0; round < 120; ++round) {
        QStringList list;
        const int size = 1 + static_cast<int>(engine() % 3);
        for (int index = 0; index < size; ++index) {
            QString word;
            const int length = 1 + static_cast<int>(engine() % 3);
            for (int at = 0; at < length; ++at) {
                word += letters.at(static_cast<qsizetype>(engine() % 4));
            }
            list.append(word);
        }
        const bool digitAndSymbol = engine() % 3 == 0;
        const int count = 1 + static_cast<int>(engine() % (digitAndSymbol ? 2 : 3));
        const PasswordParameters parameters =
            Phrase(count, delimiters[engine() % std::size(delimiters)], digitAndSymbol);
        const Exact exact = Enumerated(parameters, list);
        for (const double work : {kPhraseCountingWork, 0.0}) {
            const StrengthFigure figure = PassPhraseFigure(parameters, list, work);
            const std::string what =
                (list.join(QLatin1Char(',')) + QStringLiteral(" / ") + parameters.WordDelimiter)
                    .toStdString() +
                " x" + std::to_string(count) + (digitAndSymbol ? " +ds" : "") + " work " +
                std::to_string(work);
            EXPECT_LE(figure.Bits, exact.Bits + 1e-9) << what;
            EXPECT_LE(figure.MinEntropyBits, exact.MinEntropyBits + 1e-9) << what;
            if (!figure.BitsIsLowerBound) {
                EXPECT_NEAR(figure.Bits, exact.Bits, 1e-9) << what;
            }
            bounded += figure.BitsIsLowerBound ? 1 : 0;
        }
    }
    EXPECT_GT(bounded, 10) << "the bounds were exercised";
}

} // namespace
