/*
 * Checks how a password generator turns its settings into a character set and then into passwords.
 * Generator tests pass the settings in through Configure and mostly draw from a ScriptedRandom
 * source, whose prepared words make the exact password and the number of draws predictable; one
 * test uses SecureRandom instead and judges the result statistically. The later tables bypass the
 * generator and give a CharacterSetOptions value to AssembleCharacterSet and CharacterClassesOf,
 * which pins down exclusion and the split into classes.
 */
#include "generator/TPwdGenCharacters.h"

#include "CaseTables.h"
#include "ChiSquare.h"
#include "ScriptedRandom.h"
#include "generator/PasswordBatch.h"
#include "random/Mt19937.h"
#include "random/SecureRandom.h"
#include "text/CodePoints.h"

#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Several cases fill these fields by position, as in {true, true, true, false, true}, so a bool
// inserted in the middle could shift the later values without a compile error. Designated
// initialisers must keep the declared order too.
struct Options {
    bool lower = false;
    bool upper = false;
    bool digits = false;
    bool doubleDigits = false;
    bool noSimilar = false;
    bool custom = false;
    const char* customChars = "";
};

// Sets all seven options, also those that are off, so no result depends on what the generator
// starts with. Length and format are left to the test.
void Configure(TPwdGenCharacters& generator, const Options& options) {
    generator.SetUseLowerLetters(options.lower);
    generator.SetUseUpperLetters(options.upper);
    generator.SetUseDigits(options.digits);
    generator.SetDoubleProbabilityOfDigits(options.doubleDigits);
    generator.SetNoSimilarChars(options.noSimilar);
    generator.SetUseCustomChars(options.custom);
    generator.SetCustomChars(QString::fromUtf8(options.customChars));
}

struct SetCase {
    const char* name;
    Options options;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SetCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const SetCase& c, std::ostream* out) {
    const Options& o = c.options;
    PrintCase(out, c.name, "lower", o.lower, "upper", o.upper, "digits", o.digits, "doubleDigits",
              o.doubleDigits, "noSimilar", o.noSimilar, "custom", o.custom, "customChars",
              o.customChars, "expected", c.expected);
}

class CharacterSetTest : public testing::TestWithParam<SetCase> {};

TEST_P(CharacterSetTest, IsAssembledInOrder) {
    ScriptedRandom source({});
    TPwdGenCharacters generator(source);
    Configure(generator, GetParam().options);
    EXPECT_EQ(generator.GetCharacters(), QString::fromUtf8(GetParam().expected));
}

// The order is lower, upper, digits, the digits again when doubled, then custom characters.
// Without look-alikes 23 small letters (no i, l, o), 24 capitals (no I, O) and 8 digits (no 1, 0)
// remain, so doubling gives 23 + 24 + 16 = 63 and single digits give 55. The plain set has 26 + 26
// + 10 = 62. The look-alike filter does not touch custom characters, so "1lI" comes through whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterSetTest,
    testing::Values(
        SetCase{"Defaults63",
                {true, true, true, true, true},
                "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ2345678923456789"},
        SetCase{"SingleDigits55",
                {true, true, true, false, true},
                "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"},
        SetCase{"EverythingPlain62",
                {true, true, true, false, false},
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"},
        SetCase{"DigitsWithoutLookAlikes", {false, false, true, false, true}, "23456789"},
        SetCase{
            "DoubleDigitsWithoutLookAlikes", {false, false, true, true, true}, "2345678923456789"},
        SetCase{"DoubleDigitsAloneAddNothing", {false, false, false, true, false}, ""},
        SetCase{"CustomCharsEscapeTheLookAlikeFilter",
                {false, false, false, false, true, true, "1lI"},
                "1lI"},
        SetCase{"CustomCharsAreAppendedUnchanged",
                {true, false, false, false, false, true, "xyzx"},
                "abcdefghijklmnopqrstuvwxyzxyzx"},
        SetCase{"CustomCharsUnusedWhenSwitchedOff",
                {false, false, false, false, false, false, "xyz"},
                ""}),
    CaseName);

TEST(TPwdGenCharactersTest, DrawsOneIndexPerCharacterFirstCharacterFirst) {
    // Each pair is an index and the size of the set it is picked from: 2 of 3 is c, 0 is a, 1 is
    // b, and 2 is c again, which spells "cabc" from the front.
    ScriptedRandom source(ScriptedRandom::Draws({{2, 3}, {0, 3}, {1, 3}, {2, 3}}));
    TPwdGenCharacters generator(source);
    Configure(generator, {.custom = true, .customChars = "abc"});
    generator.SetPasswordLength(4);
    EXPECT_EQ(generator.Generate(), QStringLiteral("cabc"));
    EXPECT_EQ(source.WordsDrawn(), 4u);
}

TEST(TPwdGenCharactersTest, CustomCharactersAlreadyInTheSetWeighDouble) {
    // Drawing every index of "a".."z" + "xyz" once gives each member once: x, y and z twice.
    std::vector<std::uint32_t> words;
    // 26 letters and 3 custom characters make 29 members. Indices 0 to 25 give the alphabet, and
    // 26 to 28 give x, y and z a second time.
    for (std::uint32_t index = 0; index < 29; ++index) {
        words.push_back(ScriptedRandom::WordFor(index, 29));
    }
    ScriptedRandom source(words);
    TPwdGenCharacters generator(source);
    Configure(generator, {.lower = true, .custom = true, .customChars = "xyz"});
    generator.SetPasswordLength(29);
    const QString password = generator.Generate();
    for (const QChar letter : QStringLiteral("abcdefghijklmnopqrstuvw")) {
        EXPECT_EQ(password.count(letter), 1) << letter.toLatin1();
    }
    for (const QChar letter : QStringLiteral("xyz")) {
        EXPECT_EQ(password.count(letter), 2) << letter.toLatin1();
    }
}

TEST(TPwdGenCharactersTest, NonPositiveLengthGivesAnEmptyPasswordWithoutDraws) {
    for (const int length : {0, -5}) {
        ScriptedRandom source({});
        TPwdGenCharacters generator(source);
        Configure(generator, {.lower = true});
        generator.SetPasswordLength(length);
        EXPECT_EQ(generator.Generate(), QString());
        EXPECT_EQ(source.WordsDrawn(), 0u);
    }
}

TEST(TPwdGenCharactersTest, EmptyFormatEmptiesEveryPasswordButStillDraws) {
    ScriptedRandom source({1u, 2u, 3u});
    TPwdGenCharacters generator(source);
    Configure(generator, {.lower = true});
    generator.SetPasswordLength(3);
    // The format is switched on but never set, so it has no place for the drawn characters. The
    // draws still happen, one for each of the three characters.
    generator.SetUsePasswordFormat(true);
    EXPECT_EQ(generator.Generate(), QString());
    EXPECT_EQ(source.WordsDrawn(), 3u);
}

TEST(TPwdGenCharactersTest, FormatLaysOutTheDrawnCharacters) {
    ScriptedRandom source(ScriptedRandom::Draws({{0, 3}, {1, 3}, {2, 3}, {0, 3}}));
    TPwdGenCharacters generator(source);
    Configure(generator, {.custom = true, .customChars = "abc"});
    generator.SetPasswordLength(4);
    generator.SetUsePasswordFormat(true);
    // The draws give a, b, c, a. In the format, 2 takes the first two characters, the braces and
    // the hyphen are copied, and * takes what is left, here c and a.
    generator.SetPasswordFormat(QStringLiteral("{2-*}"));
    EXPECT_EQ(generator.Generate(), QStringLiteral("{ab-ca}"));
}

TEST(TPwdGenCharactersTest, CharacterBeyondTheBasicPlaneIsOneWholeMember) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    // The set is three UTF-16 units long but has two members, so the draws are out of 2. Picking
    // by unit could cut the surrogate pair in half.
    ScriptedRandom source(ScriptedRandom::Draws({{1, 2}, {0, 2}, {1, 2}}));
    TPwdGenCharacters generator(source);
    Configure(generator, {.custom = true});
    generator.SetCustomChars(QStringLiteral("a") + face);
    generator.SetPasswordLength(3);
    EXPECT_EQ(generator.Generate(), face + QStringLiteral("a") + face);
    EXPECT_EQ(source.WordsDrawn(), 3u);
}

TEST(RandomStringTest, CountsMembersAndLengthInCodePoints) {
    const QString set = QString::fromUtf8("\xF0\x9F\x94\x91\xC3\xA9"); // U+1F511 and é
    // Three UTF-16 units, but two members: drawing 0 and then 1 out of 2 rebuilds the set, and the
    // length 2 counts code points as well.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}}));
    EXPECT_EQ(RandomStringUTF8(2, set, source), set);
    ScriptedRandom none({});
    EXPECT_EQ(RandomStringUTF8(3, QString(), none), QString());
    EXPECT_EQ(none.WordsDrawn(), 0u);
}

TEST(TPwdGenCharactersTest, OnlyARealChangeRebuildsTheSet) {
    ScriptedRandom source({});
    TPwdGenCharacters generator(source);
    Configure(generator, {.lower = true, .noSimilar = true, .customChars = "xy"});
    // Holding a copy keeps the cached text's storage alive, so a rebuilt set cannot
    // come back at the same address by chance.
    const QString before = generator.GetCharacters();
    // None of these three calls changes the set: two repeat the current values, and the length is
    // not part of it. Equal addresses show that the cached text itself came back, not an equal one
    // built again; constData never detaches, so it makes no copy.
    generator.SetNoSimilarChars(true);
    generator.SetCustomChars(QStringLiteral("xy"));
    generator.SetPasswordLength(99);
    EXPECT_EQ(generator.GetCharacters().constData(), before.constData());

    generator.SetNoSimilarChars(false);
    EXPECT_EQ(generator.GetCharacters(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // Going back to the earlier setting yields equal text in new storage: the old text was not
    // kept for reuse.
    generator.SetNoSimilarChars(true);
    EXPECT_EQ(generator.GetCharacters(), before);
    EXPECT_NE(generator.GetCharacters().constData(), before.constData());
}

// The secure source feeding the default set: chi-square over 100,000 characters
// against the set's weights (digits count twice), 54 degrees of freedom, at a
// false-alarm rate of one in a million.
TEST(TPwdGenCharactersTest, SecureSourceFillsTheDefaultSetEvenly) {
    constexpr int kCharacters = 100000;
    constexpr double kCriticalValue = 118.452; // chi-square quantile for 54 df at 1 - 1e-6
    SecureRandom source;
    TPwdGenCharacters generator(source);
    Configure(generator, {true, true, true, true, true});
    generator.SetPasswordLength(kCharacters);
    const QString set = generator.GetCharacters();
    ASSERT_EQ(set.size(), 63);

    std::map<QChar, double> weight;
    // The 8 digits occur twice in the set and get weight 2, the letters get 1. Counting by QChar
    // works because each member is a single UTF-16 unit.
    for (const QChar c : set) {
        weight[c] += 1.0;
    }
    std::map<QChar, double> seen;
    for (const QChar c : generator.Generate()) {
        seen[c] += 1.0;
    }
    std::vector<double> observed;
    std::vector<double> expected;
    for (const auto& [character, members] : weight) {
        // Reading through operator[] adds a zero for a character that was never drawn, so seen has
        // an entry for every expected character after the loop.
        observed.push_back(seen[character]);
        // A letter is expected 100000 * 1 / 63, about 1587 times, a digit about 3175 times.
        // members is a double, so no integer division cuts the value.
        expected.push_back(kCharacters * members / set.size());
    }
    // Has to follow the loop: seen then holds every key of weight, so a different size can only
    // mean a foreign character. Earlier, a character that was merely not drawn would fail it too.
    ASSERT_EQ(seen.size(), weight.size()) << "a character outside the set was drawn";
    EXPECT_LT(ChiSquare(observed, expected), kCriticalValue);
}

const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units

struct ExclusionCase {
    const char* name;
    CharacterSetOptions options;
    QString expected;
};

void PrintTo(const ExclusionCase& c, std::ostream* out) {
    const CharacterSetOptions& o = c.options;
    PrintCase(out, c.name, "lower", o.UseLowerLetters, "upper", o.UseUpperLetters, "digits",
              o.UseDigits, "double", o.DoubleProbabilityOfDigits, "noSimilar", o.NoSimilarChars,
              "custom", o.UseCustomChars, "customChars", o.CustomChars, "exclude",
              o.UseExcludeChars, "excludeChars", o.ExcludeChars, "expected", c.expected);
}

class ExclusionTest : public testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionTest, RemovesTheCharactersWhateverClassTheyCameFrom) {
    EXPECT_EQ(AssembleCharacterSet(GetParam().options), GetParam().expected);
}

// Exclusion reaches custom characters and both copies of the digits. In the first case 25 + 25
// letters, 9 digits twice and one $ are left, as both # go. Excluding l is harmless when the
// look-alike filter has already dropped it. The excluded text has no effect until its switch is
// on. The face leaves with both its UTF-16 units, so no lone surrogate stays between a and b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExclusionTest,
    testing::Values(
        ExclusionCase{"AcrossEveryClass",
                      {.UseLowerLetters = true,
                       .UseUpperLetters = true,
                       .UseDigits = true,
                       .DoubleProbabilityOfDigits = true,
                       .UseCustomChars = true,
                       .CustomChars = QStringLiteral("#$#"),
                       .UseExcludeChars = true,
                       .ExcludeChars = QStringLiteral("aZ5#")},
                      QStringLiteral("bcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXY"
                                     "123467890123467890$")},
        ExclusionCase{"AfterTheLookAlikes",
                      {.UseLowerLetters = true,
                       .NoSimilarChars = true,
                       .UseExcludeChars = true,
                       .ExcludeChars = QStringLiteral("xl")},
                      QStringLiteral("abcdefghjkmnpqrstuvwyz")},
        ExclusionCase{"SwitchedOffExcludesNothing",
                      {.UseDigits = true, .ExcludeChars = QStringLiteral("0123")},
                      QStringLiteral("1234567890")},
        ExclusionCase{"EverythingExcludedLeavesNoSet",
                      {.UseDigits = true,
                       .UseExcludeChars = true,
                       .ExcludeChars = QStringLiteral("9876543210")},
                      QString()},
        ExclusionCase{"CharacterBeyondTheBasicPlaneGoesWhole",
                      {.UseCustomChars = true,
                       .CustomChars = QStringLiteral("a") + kFace + QStringLiteral("b"),
                       .UseExcludeChars = true,
                       .ExcludeChars = kFace},
                      QStringLiteral("ab")}),
    CaseName);

struct ClassesCase {
    const char* name;
    CharacterSetOptions options;
    QStringList expected; // each class's distinct members in code point order
};

void PrintTo(const ClassesCase& c, std::ostream* out) {
    PrintCase(out, c.name, "customChars", c.options.CustomChars, "excludeChars",
              c.options.ExcludeChars, "expected", c.expected);
}

class CharacterClassesTest : public testing::TestWithParam<ClassesCase> {};

TEST_P(CharacterClassesTest, AreTheSelectedClassesThatKeepAMember) {
    QStringList classes;
    for (const std::u32string& members : CharacterClassesOf(GetParam().options)) {
        classes.append(FromCodePoints(members));
    }
    EXPECT_EQ(classes, GetParam().expected);
}

// A class holds distinct members sorted by code point: doubled digits appear once, 0 comes first
// although the assembled text starts with 1, and "zx#x" becomes "#xz". Custom characters may
// repeat members of another class, as x and z do here. A class that exclusion empties, or that was
// empty from the start, is dropped rather than kept as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterClassesTest,
    testing::Values(
        ClassesCase{"Defaults",
                    {.UseLowerLetters = true,
                     .UseUpperLetters = true,
                     .UseDigits = true,
                     .DoubleProbabilityOfDigits = true,
                     .NoSimilarChars = true},
                    {QStringLiteral("abcdefghjkmnpqrstuvwxyz"),
                     QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ"), QStringLiteral("23456789")}},
        ClassesCase{"CustomCharactersAreOneClassAndMayShareMembers",
                    {.UseLowerLetters = true,
                     .UseCustomChars = true,
                     .CustomChars = QStringLiteral("zx#x")},
                    {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("#xz")}},
        ClassesCase{"ClassEmptiedByExclusionIsLeftOut",
                    {.UseLowerLetters = true,
                     .UseDigits = true,
                     .UseExcludeChars = true,
                     .ExcludeChars = QStringLiteral("0123456789abc")},
                    {QStringLiteral("defghijklmnopqrstuvwxyz")}},
        ClassesCase{"TickedButEmptyCustomCharactersAreNoClass",
                    {.UseDigits = true, .UseCustomChars = true},
                    {QStringLiteral("0123456789")}}),
    CaseName);

} // namespace
