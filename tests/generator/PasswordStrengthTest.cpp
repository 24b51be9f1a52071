/*
 * Checks the bit figures computed for password and pass phrase parameters against values derived
 * by hand and against brute-force enumeration. Small builder functions fill a PasswordParameters,
 * which then goes to CharacterPasswordBits, PassPhraseBits or PasswordBits. For the inserted digit
 * and symbol, and for the condition that every class appears, the tests run through all draw
 * sequences, count how often each visible text occurs and take the entropy of those counts as the
 * reference. The class enumeration grows exponentially with the length, so its cases stay short;
 * long passwords are compared with the figure of the unconditioned draws instead.
 */
#include "generator/PasswordStrength.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "generator/EveryClass.h"
#include "generator/PasswordBatch.h"
#include "generator/TPwdGenCase.h"
#include "generator/TPwdGenWords.h"
#include "text/CodePoints.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Leaves the kinds of characters at their defaults, under which no kind is selected; a test that
// needs CharacterSetOf to give members must switch some on.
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

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the same namespace as the struct.
void PrintTo(const CharacterCase& c, std::ostream* out) {
    PrintCase(out, c.name, "set", c.set, "length", c.length, "format", c.format, "expected",
              c.expected);
}

class CharacterBitsTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterBitsTest, WeighsMembersAsTheyAreDrawn) {
    PasswordParameters parameters = Characters(GetParam().length);
    // A null format and an empty one are different cases: null leaves the custom format off, while
    // "" switches it on and keeps no character, which gives 0 bits.
    if (GetParam().format != nullptr) {
        parameters.UseCustomFormat = true;
        parameters.CustomFormat = QString::fromLatin1(GetParam().format);
    }
    EXPECT_NEAR(CharacterPasswordBits(parameters, QString::fromLatin1(GetParam().set)),
                GetParam().expected, 1e-9);
}

// Entropy of one draw from the 63 places of the DefaultSet case. Its 23 lower and 24 upper letters
// stand once, 47 places of chance 1/63; its 8 digits stand twice, so each has chance 2/63 and
// together they fill 16 places.
const double kDefaultSetBits = 47.0 / 63 * std::log2(63.0) + 16.0 / 63 * std::log2(63.0 / 2);
// Entropy of one draw from two values with chances 2/3 and 1/3, about 0.918 bits. It serves the
// set "aab" as well as the word list a, a, b.
const double kTwoToOneBits = -(2.0 / 3 * std::log2(2.0 / 3) + 1.0 / 3 * std::log2(1.0 / 3));

// "abcd" gives 2 bits per kept character, so 10 drawn characters under the format "4" count 4 × 2
// = 8 and under "4-*-4" all 10 × 2 = 20. In the last case the two counts add up to more than a
// signed 32-bit integer holds, yet the figure stays bounded by the three characters drawn: 3 × 2 =
// 6.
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
    // A word listed twice is drawn twice as often, so the figure is 2 × 0.918 = 1.84 bits and not
    // 2 × log2(3) = 3.17.
    EXPECT_NEAR(PassPhraseBits(Words(2, pgcNone),
                               {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}),
                2 * kTwoToOneBits, 1e-9);
    // Lower case turns both entries into "a", leaving a single possible phrase and therefore 0
    // bits, although the draws differ.
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcLower), {QStringLiteral("A"), QStringLiteral("a")}), 0,
                1e-9);
    // With one word in the list the pick adds nothing; the 4 bits come from the random case alone,
    // one bit for each of the four words.
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcRandom), {QStringLiteral("ab")}), 4, 1e-9);
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcRandom), {QStringLiteral("12")}), 0, 1e-9)
        << "a word without letters gains nothing from its case";
    EXPECT_NEAR(PassPhraseBits(Words(4, pgcNone), {}), 0, 1e-9);
}

// For the single word, order, first side and second side make 8 equally likely draws. On the same
// side the order shows: 4 texts of chance 1/8. On opposite sides it does not: 2 texts of chance
// 1/4. That is 4 × 3/8 + 2 × 2/4 = 2.5 bits, the 2 × log2(2) + 0.5 below, before the values are
// added.
TEST(PassPhraseBitsTest, DigitAndSymbolAddTheirPlacesAndValues) {
    // One word: each insertion has 2 places; the order tells half of the time.
    EXPECT_NEAR(PassPhraseBits(Words(1, pgcNone, true), {QStringLiteral("w")}),
                2 * std::log2(2.0) + 0.5 + std::log2(300.0), 1e-9);
    // Four words with two sides each give 8 places, and the delimiter keeps the end of one word
    // apart from the start of the next. Both insertions meet in one place with chance 1/8, and
    // then their order is visible and worth one bit. The word picks from a and b add the 4.
    PasswordParameters spaced = Words(4, pgcNone, true);
    spaced.WordDelimiter = QStringLiteral(" ");
    EXPECT_NEAR(PassPhraseBits(spaced, {QStringLiteral("a"), QStringLiteral("b")}),
                4 + 2 * std::log2(8.0) + 1.0 / 8 + std::log2(300.0), 1e-9);
}

// The entropy of the phrases of n copies of one word with the digit and the symbol,
// counted over every draw sequence (all equally likely): word picks, which goes
// first, then for each insertion its word, its character and its side.
double EnumeratedDigitAndSymbolBits(int n, const QString& delimiter) {
    const auto digits = static_cast<std::uint32_t>(kWordDigits.size());
    const auto symbols = static_cast<std::uint32_t>(kWordSymbols.size());
    const auto words = static_cast<std::uint32_t>(n);
    QHash<QString, double> counts;
    double total = 0;
    // The value is a drawn index and not a truth value: 0 puts the digit in first, 1 the symbol.
    // The sizes of the two character loops swap accordingly, so both orders contribute the same
    // number of sequences.
    for (const std::uint32_t digitFirst : {0U, 1U}) {
        const std::uint32_t firstSet = digitFirst == 0 ? digits : symbols;
        const std::uint32_t secondSet = digitFirst == 0 ? symbols : digits;
        for (std::uint32_t item1 = 0; item1 < words; ++item1) {
            for (std::uint32_t index1 = 0; index1 < firstSet; ++index1) {
                for (std::uint32_t side1 = 0; side1 < 2; ++side1) {
                    for (std::uint32_t item2 = 0; item2 < words; ++item2) {
                        for (std::uint32_t index2 = 0; index2 < secondSet; ++index2) {
                            for (std::uint32_t side2 = 0; side2 < 2; ++side2) {
                                // The script opens with one entry per word of the phrase. The list
                                // holds one word, so each of these picks is choice 0 of 1.
                                std::vector<std::uint32_t> script(words,
                                                                  ScriptedRandom::WordFor(0, 1));
                                // These pairs of index and number of choices must follow the order
                                // in which the generator draws. If Generate drew in another order,
                                // a scripted value would be taken for a different choice and the
                                // counts would no longer cover each sequence once.
                                for (const auto& [index, size] : {std::pair{digitFirst, 2U},
                                                                  {item1, words},
                                                                  {index1, firstSet},
                                                                  {side1, 2U},
                                                                  {item2, words},
                                                                  {index2, secondSet},
                                                                  {side2, 2U}}) {
                                    script.push_back(ScriptedRandom::WordFor(index, size));
                                }
                                // A new source and a new generator for each sequence keep the
                                // script position and the settings from carrying over into the
                                // next phrase.
                                ScriptedRandom source(script);
                                TPwdGenWords generator(source);
                                generator.SetNumWords(n);
                                generator.SetDelimiter(delimiter);
                                generator.SetAddRandomDigitAndSymbol(true);
                                generator.Words() = {QStringLiteral("apple")};
                                // Different sequences can show the same phrase, and the sum of
                                // their counts is its weight. With n words the loops make 2 × (n ×
                                // 2) × (n × 2) × digits × symbols sequences in total.
                                counts[generator.Generate()] += 1;
                                total += 1;
                            }
                        }
                    }
                }
            }
        }
    }
    double bits = 0;
    // A phrase enters the hash when it is first counted, so no count is zero and the logarithm is
    // defined. The const view keeps the range loop from detaching the Qt container.
    for (const double count : std::as_const(counts)) {
        bits -= count / total * std::log2(count / total);
    }
    return bits;
}

// An expected value of 0 means that no rounded figure is given; such a row is compared with the
// enumeration alone.
struct PlacementCase {
    const char* name;
    int words;
    const char* delimiter;
    double expected; // rounded as shown, where known
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    PrintCase(out, c.name, "words", c.words, "delimiter", c.delimiter, "expected", c.expected);
}

class DigitAndSymbolPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(DigitAndSymbolPlacementTest, EqualsTheEntropyOfTheEnumeratedPhrases) {
    const PlacementCase& c = GetParam();
    PasswordParameters parameters = Words(c.words, pgcNone, true);
    parameters.WordDelimiter = QString::fromUtf8(c.delimiter);
    // A list of one word adds no bits of its own, so the whole figure comes from where the digit
    // and the symbol go, what they are and whether their order shows.
    const double bits = PassPhraseBits(parameters, {QStringLiteral("apple")});
    EXPECT_NEAR(bits, EnumeratedDigitAndSymbolBits(c.words, parameters.WordDelimiter), 1e-9);
    if (c.expected > 0) {
        // The tables give two decimals, so half a unit of the last one is the tolerance.
        EXPECT_NEAR(bits, c.expected, 0.005);
    }
}

// Joined words lose places: a digit after the first word and one before the second both read
// apple5apple. That is why two joined words give 11.60 bits and two spaced ones 12.48, where the
// four places stay distinct: 2 × 2 + 1/4 + log2(300).
INSTANTIATE_TEST_SUITE_P(Cases, DigitAndSymbolPlacementTest,
                         testing::Values(PlacementCase{"TwoWordsJoined", 2, "", 11.60},
                                         PlacementCase{"TwoWordsSpaced", 2, " ", 12.48},
                                         PlacementCase{"ThreeWordsJoined", 3, "", 0},
                                         PlacementCase{"OneWordJoined", 1, "", 0}),
                         CaseName);

// Unlike the calls above, PasswordBits gets no set or list and must take them from the parameters.
// Sixteen custom characters are 4 bits each, hence 40 for ten. A word list that does not exist has
// to give 0 bits and not an exception.
TEST(PasswordBitsTest, ReadsTheNamedListAndTheCharacterOptions) {
    PasswordParameters parameters = Characters(10);
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("0123456789abcdef");
    EXPECT_NEAR(PasswordBits(parameters), 40, 1e-9);
    parameters = Words(5, pgcNone);
    parameters.WordListName = QStringLiteral("/no/such/list.wordlist");
    EXPECT_EQ(PasswordBits(parameters), 0);
}

// Every lower-case letter but the ones given, for sets small enough to enumerate.
QString AllLowerBut(const QString& kept) {
    QString excluded;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        if (!kept.contains(QChar(letter))) {
            excluded += QChar(letter);
        }
    }
    return excluded;
}

// The classes and the number of kept characters are stated by hand so that the enumeration does
// not lean on the functions it checks. The default for atLeast lets rows leave it out.
struct EveryClassCase {
    const char* name;
    PasswordParameters parameters;
    QStringList classes; // what each class holds, written out independently of the code
    int kept;            // the drawn characters the format keeps
    int atLeast = 1;     // of every class; a member of two counts for both
};

void PrintTo(const EveryClassCase& c, std::ostream* out) {
    const PasswordParameters& p = c.parameters;
    PrintCase(out, c.name, "length", p.PasswordLength, "format", p.CustomFormat, "customChars",
              p.CustomChars, "excludeChars", p.ExcludeChars, "classes", c.classes, "kept", c.kept,
              "atLeast", c.atLeast);
}

// The format is switched on by being non-empty, so an empty custom format cannot be expressed
// through this builder.
PasswordParameters EveryClass(int length, const QString& format = QString()) {
    PasswordParameters parameters = Characters(length);
    parameters.UseEveryClass = true;
    parameters.UseExcludeChars = true;
    parameters.UseCustomFormat = !format.isEmpty();
    parameters.CustomFormat = format;
    return parameters;
}

// Eleven members of equal weight in two classes without overlap, which is why its count can also
// be written as a formula.
PasswordParameters DigitsAndX(int length) {
    PasswordParameters parameters = EveryClass(length);
    parameters.UseDigits = true;
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("x");
    return parameters;
}

// "89" twice for the digits and "8#" for the custom characters: 8 belongs to both.
PasswordParameters SharedMember(int length) {
    PasswordParameters parameters = EveryClass(length);
    // Doubling the digits makes the weights unequal. Leaving out similar characters removes 0 and
    // 1, and the exclusions below remove 2 to 7, so 8 and 9 remain.
    parameters.UseDigits = parameters.DoubleDigitProbability = parameters.NoSimilarChars = true;
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("8#");
    parameters.ExcludeChars = QStringLiteral("234567");
    return parameters;
}

// "ab", "C", "77" and "a#": four classes, the custom one sharing its a with the lower letters.
PasswordParameters FourClasses(int length, const QString& format = QString()) {
    PasswordParameters parameters = EveryClass(length, format);
    parameters.UseLowerLetters = parameters.UseUpperLetters = parameters.UseDigits = true;
    parameters.DoubleDigitProbability = true;
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("a#");
    // Each part strips one kind down to what is wanted: the lower letters to a and b, the upper
    // letters to C, the digits to 7. Neither a nor # is excluded, so the custom class stays whole.
    parameters.ExcludeChars = AllLowerBut(QStringLiteral("ab")) +
                              AllLowerBut(QStringLiteral("c")).toUpper() +
                              QStringLiteral("012345689");
    return parameters;
}

// With a single class every password from the set already holds it, so the condition must change
// nothing: 27 passwords of three letters, log2(27) bits.
PasswordParameters ThreeLetters(int length) {
    PasswordParameters parameters = EveryClass(length);
    parameters.UseLowerLetters = true;
    parameters.ExcludeChars = AllLowerBut(QStringLiteral("abc"));
    return parameters;
}

class EveryClassBitsTest : public testing::TestWithParam<EveryClassCase> {};

// Every sequence of draws is enumerated, those whose kept characters hold every class
// are kept, and the entropy of what they show is compared with the computed figure.
TEST_P(EveryClassBitsTest, EqualsTheEntropyOfTheEnumeratedPasswords) {
    const PasswordParameters& parameters = GetParam().parameters;
    // The set may hold a character more than once. Draws are indices into its places, so a doubled
    // digit is enumerated twice and gets its double weight.
    const std::u32string set = ToCodePoints(CharacterSetOf(parameters));
    const auto length = static_cast<std::size_t>(parameters.PasswordLength);
    const auto kept = static_cast<std::size_t>(GetParam().kept);
    QHash<QString, double> shown;
    double sequences = 0;
    std::vector<std::size_t> draw(length, 0);
    while (true) {
        std::u32string password;
        // Characters past the kept ones are still drawn but not shown. They multiply every count
        // by the same factor, which leaves the entropy unchanged.
        for (std::size_t position = 0; position < kept; ++position) {
            password += set[draw[position]];
        }
        const QString text = FromCodePoints(password);
        const bool holdsEveryClass = std::all_of(
            GetParam().classes.begin(), GetParam().classes.end(), [&text](const QString& members) {
                // Occurrences are counted, not distinct characters: "77" counts as two digits. A
                // character in two member strings is counted for both classes.
                const auto held = std::count_if(
                    text.begin(), text.end(), [&members](QChar c) { return members.contains(c); });
                return held >= GetParam().atLeast;
            });
        if (holdsEveryClass) {
            shown[text] += 1;
        }
        sequences += 1;
        std::size_t position = 0;
        // Counts up like an odometer: a position that reaches the set size returns to 0 and
        // carries into the next. When the carry leaves the last position, all set.size() to the
        // power of length sequences have been seen, 11^4 = 14641 for DigitsAndX(4).
        while (position < length && ++draw[position] == set.size()) {
            draw[position++] = 0;
        }
        if (position == length) {
            break;
        }
    }
    // If no sequence meets the condition, shown is empty: valid stays 0, the loop that divides by
    // it does not run, and the expected entropy is 0.
    double valid = 0;
    for (const double count : shown) {
        valid += count;
    }
    double expected = 0;
    for (const double count : shown) {
        expected -= count / valid * std::log2(count / valid);
    }
    // The case keeps its count in atLeast, so the parameters must be given it before their bits
    // are computed.
    PasswordParameters counted = parameters;
    counted.EveryClassCount = GetParam().atLeast;
    EXPECT_NEAR(CharacterPasswordBits(counted, CharacterSetOf(counted)), expected, 1e-9);
    // The probability is the share of all sequences that meet the condition. For DigitsAndX(4)
    // this is 4640 / 14641, about 0.317.
    EXPECT_NEAR(EveryClassOddsOf(CharacterSetOf(parameters),
                                 CharacterClassesOf(CharacterSetOptionsOf(parameters)),
                                 GetParam().kept, GetParam().atLeast)
                    .Probability,
                valid / sequences, 1e-12);
}

// With four classes, "aC7" is long enough because a serves both the lower and the custom class;
// two characters are not. Two of each class likewise need six characters: a, a, C, C, 7, 7. So
// five have no password, and keeping exactly six leaves the 6! / (2! × 2! × 2!) = 90 arrangements
// of these, log2(90) or about 6.49 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryClassBitsTest,
    testing::Values(
        EveryClassCase{
            "DigitsAndX", DigitsAndX(4), {QStringLiteral("0123456789"), QStringLiteral("x")}, 4},
        EveryClassCase{"SharedMemberAndDoubleWeight",
                       SharedMember(3),
                       {QStringLiteral("89"), QStringLiteral("#8")},
                       3},
        EveryClassCase{
            "FourClasses",
            FourClasses(5),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            5},
        EveryClassCase{
            "FourClassesAmongTheFormatsFour",
            FourClasses(5, QStringLiteral("<4>")),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            4},
        EveryClassCase{
            "ASharedMemberServesTwoClasses",
            FourClasses(3),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            3},
        EveryClassCase{
            "TooShortHasNoPassword",
            FourClasses(2),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            2},
        EveryClassCase{"OneClassIsNoCondition", ThreeLetters(3), {QStringLiteral("abc")}, 3},
        EveryClassCase{"AtLeastTwoDigitsAndTwoX",
                       DigitsAndX(5),
                       {QStringLiteral("0123456789"), QStringLiteral("x")},
                       5,
                       2},
        EveryClassCase{"AtLeastThreeDigitsAndThreeX",
                       DigitsAndX(6),
                       {QStringLiteral("0123456789"), QStringLiteral("x")},
                       6,
                       3},
        EveryClassCase{"AtLeastTwoWithASharedMemberAndDoubleWeight",
                       SharedMember(4),
                       {QStringLiteral("89"), QStringLiteral("#8")},
                       4,
                       2},
        EveryClassCase{
            "AtLeastTwoOfFourClasses",
            FourClasses(7),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            7,
            2},
        EveryClassCase{
            "AtLeastTwoOfFourClassesAmongTheFormatsSix",
            FourClasses(7, QStringLiteral("<6>")),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            6,
            2},
        EveryClassCase{
            "AtLeastTwoTooShortHasNoPassword",
            FourClasses(5),
            {QStringLiteral("ab"), QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("#a")},
            5,
            2}),
    CaseName);

// Of the 11^4 passwords, 10^4 hold no x and one holds nothing but x, which leaves 4640 equally
// likely ones, about 12.18 bits.
TEST(EveryClassBitsTest, TheUniformCaseIsTheLogarithmOfTheCount) {
    EXPECT_NEAR(CharacterPasswordBits(DigitsAndX(4), QStringLiteral("1234567890x")),
                std::log2(11.0 * 11 * 11 * 11 - 10 * 10 * 10 * 10 - 1), 1e-9);
}

TEST(EveryClassBitsTest, LongPasswordsCostWhatTheFreeDrawsCost) {
    PasswordParameters defaults = Characters(1000);
    defaults.UseLowerLetters = defaults.UseUpperLetters = defaults.UseDigits = true;
    defaults.DoubleDigitProbability = defaults.NoSimilarChars = true;
    // Must be computed before UseEveryClass is set, as it is the figure without the condition.
    // Over 1000 draws a class is almost never missing: with 16 digit places among 63, no digit
    // appears with chance (47/63)^1000, about 10^-127. The two figures therefore agree within the
    // tolerance.
    const double free = CharacterPasswordBits(defaults, CharacterSetOf(defaults));
    defaults.UseEveryClass = true;
    EXPECT_NEAR(CharacterPasswordBits(defaults, CharacterSetOf(defaults)), free, 1e-6);
}

TEST(EveryClassBitsTest, LongPasswordsWithTheLargestCountStayNearTheFreeDraws) {
    PasswordParameters defaults = Characters(1000);
    defaults.UseLowerLetters = defaults.UseUpperLetters = defaults.UseDigits = true;
    defaults.DoubleDigitProbability = defaults.NoSimilarChars = true;
    const double free = CharacterPasswordBits(defaults, CharacterSetOf(defaults));
    defaults.UseEveryClass = true;
    // Taken from the range itself, so the test follows the limit if it changes.
    defaults.EveryClassCount = kEveryClassCountRange.Max;
    EXPECT_NEAR(CharacterPasswordBits(defaults, CharacterSetOf(defaults)), free, 1e-6);
}

// The fewest characters that hold enough of every class, a member of two classes
// counting for both: {lower}, {upper}, {lower, custom}.
TEST(EveryClassOddsTest, FewestCharactersCountSharedMembersForBoth) {
    // Bit i of a mask says that the member belongs to class i, so 0b101 serves classes 0 and 2.
    // One of each class takes that member and 0b010, two characters; three of each take both three
    // times, six characters.
    const QList<unsigned> shared{0b001, 0b010, 0b101};
    EXPECT_EQ(FewestCharactersForEveryClass(shared, 3, 1), 2);
    EXPECT_EQ(FewestCharactersForEveryClass(shared, 3, 3), 6);
    EXPECT_EQ(FewestCharactersForEveryClass({0b001, 0b010}, 2, 4), 8);
    // Classes that all have members need at most classes × count characters, here 2 × 2 = 4. The
    // second class has none, and the result is one more than that.
    EXPECT_EQ(FewestCharactersForEveryClass({0b001}, 2, 2), 5) << "a class without members";
}

// Each band includes its lower limit, so the rows stand in pairs just below and exactly on 40, 75
// and 100.
TEST(StrengthQualityTest, BitsFallIntoTheirBands) {
    const struct {
        double bits;
        StrengthQuality quality;
    } table[]{
        {0, StrengthQuality::Poor},        {39.99, StrengthQuality::Poor},
        {40, StrengthQuality::Weak},       {74.99, StrengthQuality::Weak},
        {75, StrengthQuality::Good},       {99.99, StrengthQuality::Good},
        {100, StrengthQuality::Excellent}, {1000, StrengthQuality::Excellent},
    };
    for (const auto& row : table) {
        EXPECT_EQ(StrengthQualityOf(row.bits), row.quality) << row.bits;
    }
}

// The question is whether a request can be met at all, not how strong the result is: a single
// possible character has 0 bits and still passes.
TEST(StrengthQualityTest, RefusedRequestsMakeNoPasswords) {
    const PasswordParameters none = Characters(10); // no kind of character
    PasswordParameters digits = Characters(10);
    digits.UseDigits = true;
    PasswordParameters one = none;
    one.UseCustomChars = true;
    one.CustomChars = QStringLiteral("x");
    // One character cannot be both a lower letter and a digit, so a length of 1 fails the
    // condition although both kinds are available.
    PasswordParameters everyClassTooShort = Characters(1);
    everyClassTooShort.UseLowerLetters = everyClassTooShort.UseDigits = true;
    everyClassTooShort.UseEveryClass = true;
    PasswordParameters noList;
    noList.GeneratorType = gtWords;
    noList.WordListName.clear();
    EXPECT_FALSE(CanMakePasswords(none));
    EXPECT_TRUE(CanMakePasswords(one)) << "one character still makes a (poor) password";
    EXPECT_FALSE(CanMakePasswords(everyClassTooShort));
    EXPECT_FALSE(CanMakePasswords(noList));
    EXPECT_TRUE(CanMakePasswords(digits));
}

} // namespace
