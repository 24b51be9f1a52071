/*
 * Checks how WithinWindowLimits turns arbitrary parameters into ones the window can show. Each
 * numeric case starts from the same valid record, puts one value into one field, and expects that
 * field alone to change. Plain numbers are moved to the nearest bound, while a generator type or
 * word case outside the known choices falls back to a fixed one. A last test shows that texts and
 * flags come through as they were. Records are compared as the text lists ParameterFields makes of
 * them, so a mismatch in any listed field fails.
 */
#include "parameters/WindowLimits.h"

#include "CaseTables.h"
#include "ParameterFields.h"
#include "generator/TPwdGenCase.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Parameters the window's controls could hold, none of them at a default.
PasswordParameters Valid() {
    PasswordParameters p;
    p.GeneratorType = gtWords;
    p.PasswordLength = 17;
    p.NumberOfPasswords = 9;
    p.UseLowerLetters = true;
    p.UseDigits = true;
    p.NoSimilarChars = true;
    // The blanks at both ends are deliberate here and in the texts below: trimming any of them
    // would make each case of the suite fail.
    p.CustomChars = QStringLiteral(" #$ ");
    p.CustomFormat = QStringLiteral("{4-*}");
    p.UseCustomFormat = true;
    p.NumberOfWords = 7;
    p.WordDelimiter = QStringLiteral(" ");
    p.WordListName = QStringLiteral(" Greek\t");
    p.WordCase = pwcCapitalize;
    p.UseEveryClass = true;
    p.ExcludeChars = QStringLiteral(" 0O ");
    p.EveryClassCount = 3;
    return p;
}

// The pointer to member lets one test body serve every int field, so a new case needs only a new
// row.
struct NumberCase {
    const char* name;
    int PasswordParameters::*field;
    int value;
    int expected; // what the window would show
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case, so it has to stay in the namespace of NumberCase.
void PrintTo(const NumberCase& c, std::ostream* out) {
    PrintCase(out, c.name, "value", c.value, "expected", c.expected);
}

class WithinWindowLimitsTest : public testing::TestWithParam<NumberCase> {};

TEST_P(WithinWindowLimitsTest, BoundsTheOneFieldAndKeepsEveryOther) {
    PasswordParameters parameters = Valid();
    parameters.*GetParam().field = GetParam().value;
    // The expected record is built from a fresh Valid() rather than from the result, so a change
    // to another field cannot slip into both sides.
    PasswordParameters expected = Valid();
    expected.*GetParam().field = GetParam().expected;
    EXPECT_EQ(ParameterFields(WithinWindowLimits(parameters)), ParameterFields(expected));
}

using P = PasswordParameters;

// The ranges are 1 to 1000 for length and count, 1 to 100 for words and 1 to 8 for
// EveryClassCount. Each bound is tried as itself and one step beyond: a length of 1000 stays, 1001
// becomes 1000, and 0 becomes 1. INT_MIN and INT_MAX would expose arithmetic that overflows before
// the value is bounded.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WithinWindowLimitsTest,
    testing::Values(NumberCase{"LengthLowest", &P::PasswordLength, 1, 1},
                    NumberCase{"LengthHighest", &P::PasswordLength, 1000, 1000},
                    NumberCase{"LengthZero", &P::PasswordLength, 0, 1},
                    NumberCase{"LengthNegative", &P::PasswordLength, INT_MIN, 1},
                    NumberCase{"LengthAbove", &P::PasswordLength, 1001, 1000},
                    NumberCase{"LengthFarAbove", &P::PasswordLength, 5000, 1000},
                    NumberCase{"LengthLargest", &P::PasswordLength, INT_MAX, 1000},
                    NumberCase{"CountLowest", &P::NumberOfPasswords, 1, 1},
                    NumberCase{"CountHighest", &P::NumberOfPasswords, 1000, 1000},
                    NumberCase{"CountZero", &P::NumberOfPasswords, 0, 1},
                    NumberCase{"CountNegative", &P::NumberOfPasswords, -3, 1},
                    NumberCase{"CountAbove", &P::NumberOfPasswords, 1001, 1000},
                    NumberCase{"WordsLowest", &P::NumberOfWords, 1, 1},
                    NumberCase{"WordsHighest", &P::NumberOfWords, 100, 100},
                    NumberCase{"WordsZero", &P::NumberOfWords, 0, 1},
                    NumberCase{"WordsNegative", &P::NumberOfWords, -1, 1},
                    NumberCase{"WordsAbove", &P::NumberOfWords, 101, 100},
                    NumberCase{"WordsFarAbove", &P::NumberOfWords, 1000, 100},
                    NumberCase{"AtLeastLowest", &P::EveryClassCount, 1, 1},
                    NumberCase{"AtLeastHighest", &P::EveryClassCount, 8, 8},
                    NumberCase{"AtLeastZero", &P::EveryClassCount, 0, 1},
                    NumberCase{"AtLeastAbove", &P::EveryClassCount, 9, 8}),
    CaseName);

// A type is a choice, not an amount, so it is not moved to the nearest known value: 3 becomes
// gtCharacters although gtWords, which is 2, lies closer.
INSTANTIATE_TEST_SUITE_P(
    GeneratorTypes, WithinWindowLimitsTest,
    testing::Values(NumberCase{"ZeroMeansCharacters", &P::GeneratorType, 0, gtCharacters},
                    NumberCase{"Characters", &P::GeneratorType, 1, gtCharacters},
                    NumberCase{"Words", &P::GeneratorType, 2, gtWords},
                    NumberCase{"ThreeMeansCharacters", &P::GeneratorType, 3, gtCharacters},
                    NumberCase{"SevenMeansCharacters", &P::GeneratorType, 7, gtCharacters},
                    NumberCase{"NegativeMeansCharacters", &P::GeneratorType, -1, gtCharacters}),
    CaseName);

// Values 0 to 4 are kept. As with the types, 5 falls back to pgcNone rather than to its neighbour
// pgcRandom, which is 4.
INSTANTIATE_TEST_SUITE_P(WordCases, WithinWindowLimitsTest,
                         testing::Values(NumberCase{"NegativeMeansOriginal", &P::WordCase, -1,
                                                    pgcNone},
                                         NumberCase{"Original", &P::WordCase, 0, pgcNone},
                                         NumberCase{"Lower", &P::WordCase, 1, pgcLower},
                                         NumberCase{"Upper", &P::WordCase, 2, pgcUpper},
                                         NumberCase{"Capitalize", &P::WordCase, 3, pwcCapitalize},
                                         NumberCase{"Random", &P::WordCase, 4, pgcRandom},
                                         NumberCase{"FiveMeansOriginal", &P::WordCase, 5, pgcNone},
                                         NumberCase{"NineMeansOriginal", &P::WordCase, 9, pgcNone}),
                         CaseName);

TEST(WithinWindowLimitsTextsTest, TextsAndFlagsPassUnchanged) {
    // Both rounds are needed: with one alone, code that forced a flag to that very value would
    // pass.
    for (const bool flags : {false, true}) {
        PasswordParameters parameters = Valid();
        parameters.UseLowerLetters = parameters.UseUpperLetters = parameters.UseDigits = flags;
        parameters.DoubleDigitProbability = parameters.NoSimilarChars = flags;
        parameters.UseCustomChars = parameters.UseCustomFormat = flags;
        parameters.AddRandomDigitAndSymbol = flags;
        parameters.UseEveryClass = parameters.UseExcludeChars = flags;
        parameters.ExcludeChars = flags ? QString() : QStringLiteral("\t\"");
        // The four escaped bytes are one character in UTF-8 but two UTF-16 units in a QString, so
        // handling the text unit by unit could break it.
        parameters.CustomChars = flags ? QString() : QString::fromUtf8(" \t\xF0\x9F\x94\x91 ");
        // Eleven nines exceed the range of a 32-bit int; the format must pass as text, without its
        // digits being bounded like a number.
        parameters.CustomFormat = flags ? QStringLiteral("99999999999") : QString();
        parameters.WordDelimiter = flags ? QString() : QStringLiteral("\r\n");
        parameters.WordListName = flags ? QStringLiteral("/no/such.wordlist") : QStringLiteral(" ");
        // The input serves as its own expectation because the numbers from Valid(), such as length
        // 17 and 7 words, already lie within the limits.
        EXPECT_EQ(ParameterFields(WithinWindowLimits(parameters)), ParameterFields(parameters))
            << flags;
    }
}

} // namespace
