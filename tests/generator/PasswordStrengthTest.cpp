#include "generator/PasswordStrength.h"

#include "CaseTables.h"
#include "generator/TPwdGenCase.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

PasswordParameters Characters(int length) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.PasswordLength = length;
    return parameters;
}

struct CharacterCase {
    const char* name;
    const char* set;
    int length;
    const char* format; // nullptr: no custom format
    double expected;
};

void PrintTo(const CharacterCase& c, std::ostream* out) {
    PrintCase(out, c.name, "set", c.set, "length", c.length, "format", c.format, "expected",
              c.expected);
}

class CharacterBitsTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterBitsTest, WeighsMembersAsTheyAreDrawn) {
    PasswordParameters parameters = Characters(GetParam().length);
    if (GetParam().format != nullptr) {
        parameters.UseCustomFormat = true;
        parameters.CustomFormat = QString::fromLatin1(GetParam().format);
    }
    EXPECT_NEAR(CharacterPasswordBits(parameters, QString::fromLatin1(GetParam().set)),
                GetParam().expected, 1e-9);
}

const double kDefaultSetBits = 47.0 / 63 * std::log2(63.0) + 16.0 / 63 * std::log2(63.0 / 2);
const double kTwoToOneBits = -(2.0 / 3 * std::log2(2.0 / 3) + 1.0 / 3 * std::log2(1.0 / 3));

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterBitsTest,
    testing::Values(CharacterCase{"DefaultSet",
                                  "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ2345678923456789",
                                  10, nullptr, 10 * kDefaultSetBits},
                    CharacterCase{"DistinctMembers", "abcd", 8, nullptr, 16},
                    CharacterCase{"DuplicateWeighs", "aab", 3, nullptr, 3 * kTwoToOneBits},
                    CharacterCase{"OneMemberIsNoChoice", "x", 50, nullptr, 0},
                    CharacterCase{"FormatDropsCharacters", "abcd", 10, "4", 8},
                    CharacterCase{"FormatKeepsAll", "abcd", 10, "4-*-4", 20},
                    CharacterCase{"EmptyFormatKeepsNothing", "abcd", 10, "", 0},
                    CharacterCase{"FormatAskingMoreKeepsTheLength", "abcd", 3,
                                  "2000000000-2000000000", 6}),
    CaseName);

PasswordParameters Words(int count, int wordCase, bool digitAndSymbol = false) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtWords;
    parameters.NumberOfWords = count;
    parameters.WordCase = wordCase;
    parameters.AddRandomDigitAndSymbol = digitAndSymbol;
    return parameters;
}

TEST(PassPhraseBitsTest, WordsWeighAsTheyAreDrawnAndMergeUnderTheirCase) {
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_NEAR(PassPhraseBits(Words(3, pgcNone), ab), 3, 1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(2, pgcNone),
                               {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}),
                2 * kTwoToOneBits, 1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcLower), {QStringLiteral("A"), QStringLiteral("a")}), 0,
                1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcRandom), {QStringLiteral("ab")}), 4, 1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcRandom), {QStringLiteral("12")}), 0, 1e-9)
        << "a word without letters gains nothing from its case";
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcNone), {}), 0, 1e-9);
}

TEST(PassPhraseBitsTest, DigitAndSymbolAddTheirPlacesAndValues) {
    // One word: each insertion has 2 places; the order tells half of the time.
    EXPECT_NEAR(PassPhraseBits(Words(1, pgcNone, true), {QStringLiteral("w")}),
                2 * std::log2(2.0) + 0.5 + std::log2(300.0), 1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcNone, true), {QStringLiteral("a"), QStringLiteral("b")}),
                4 + 2 * std::log2(8.0) + 1.0 / 8 + std::log2(300.0), 1e-9);
}

TEST(PasswordBitsTest, ReadsTheNamedListAndTheCharacterOptions) {
    PasswordParameters parameters = Characters(10);
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("0123456789abcdef");
    EXPECT_NEAR(PasswordBits(parameters), 40, 1e-9);
    parameters = Words(5, pgcNone);
    parameters.WordListName = QStringLiteral("/no/such/list.wordlist");
    EXPECT_EQ(PasswordBits(parameters), 0);
}

} // namespace
