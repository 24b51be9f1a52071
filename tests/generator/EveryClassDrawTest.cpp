// Character passwords that hold every selected kind, or at least N of each: drawn
// again whole while a kind has too few, so each comes as often as among free draws.
#include "CaseTables.h"
#include "ChiSquare.h"
#include "ScriptedRandom.h"
#include "generator/PasswordBatch.h"
#include "generator/TPwdGenCharacters.h"
#include "random/Mt19937.h"
#include "random/SecureRandom.h"
#include "text/CodePoints.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Ten digits and one custom character: the class tests below use this set of 11.
CharacterSetOptions DigitsAndX() {
    return {.UseDigits = true, .UseCustomChars = true, .CustomChars = QStringLiteral("x")};
}

TPwdGenCharacters& EveryClassGenerator(TPwdGenCharacters& generator,
                                       const CharacterSetOptions& options, int length) {
    generator.SetCharacterSetOptions(options);
    generator.SetPasswordLength(length);
    generator.SetUseEveryClass(true);
    return generator;
}

TEST(EveryClassTest, RedrawsTheWholePasswordWhileAClassIsMissing) {
    // "1234567890x": index 10 is x.
    ScriptedRandom source(
        ScriptedRandom::Draws({{0, 11}, {1, 11}, {10, 11}, {10, 11}, {10, 11}, {2, 11}}));
    TPwdGenCharacters generator(source);
    EXPECT_EQ(EveryClassGenerator(generator, DigitsAndX(), 2).Generate(), QStringLiteral("x3"))
        << "12 lacks the x, xx the digit";
    EXPECT_EQ(source.WordsDrawn(), 6u);
}

TEST(EveryClassTest, TheBatchPathRedrawsAlike) {
    ScriptedRandom source(ScriptedRandom::Draws(
        {{0, 11}, {1, 11}, {10, 11}, {10, 11}, {10, 11}, {2, 11}, {9, 11}, {10, 11}}));
    TPwdGenCharacters generator(source);
    EXPECT_EQ(GeneratePasswordListUtf8(EveryClassGenerator(generator, DigitsAndX(), 2), 2),
              QByteArray("x3\r\n0x"));
    EXPECT_EQ(source.WordsDrawn(), 8u);
}

TEST(EveryClassTest, OnlyTheCharactersTheFormatKeepsCount) {
    // "2": the third drawn character is dropped, so its x does not serve.
    ScriptedRandom dropped(
        ScriptedRandom::Draws({{0, 11}, {1, 11}, {10, 11}, {10, 11}, {2, 11}, {4, 11}}));
    TPwdGenCharacters generator(dropped);
    EveryClassGenerator(generator, DigitsAndX(), 3);
    generator.SetUsePasswordFormat(true);
    generator.SetPasswordFormat(QStringLiteral("2"));
    generator.Prepare();
    EXPECT_EQ(generator.Generate(), QStringLiteral("x3"));
    EXPECT_EQ(dropped.WordsDrawn(), 6u);

    // "x-*": the literal x is no drawn character.
    ScriptedRandom literal(ScriptedRandom::Draws({{0, 11}, {1, 11}, {0, 11}, {10, 11}}));
    TPwdGenCharacters withLiteral(literal);
    EveryClassGenerator(withLiteral, DigitsAndX(), 2);
    withLiteral.SetUsePasswordFormat(true);
    withLiteral.SetPasswordFormat(QStringLiteral("x-*"));
    withLiteral.Prepare();
    EXPECT_EQ(withLiteral.Generate(), QStringLiteral("x-1x"));
    EXPECT_EQ(literal.WordsDrawn(), 4u);
}

TEST(EveryClassTest, TooFewKeptCharactersGiveEmptyPasswordsWithoutDraws) {
    ScriptedRandom source({});
    TPwdGenCharacters generator(source);
    EveryClassGenerator(generator, DigitsAndX(), 1);
    EXPECT_EQ(generator.Generate(), QString());
    EXPECT_EQ(GeneratePasswordListUtf8(generator, 3), QByteArray());
    generator.SetPasswordLength(5);
    generator.SetUsePasswordFormat(true);
    generator.SetPasswordFormat(QStringLiteral("1"));
    generator.Prepare();
    EXPECT_EQ(generator.Generate(), QString());
    EXPECT_EQ(source.WordsDrawn(), 0u);
}

TEST(EveryClassTest, SwitchedOffDrawsOnceAsBefore) {
    ScriptedRandom source(ScriptedRandom::Draws({{0, 11}, {1, 11}}));
    TPwdGenCharacters generator(source);
    EveryClassGenerator(generator, DigitsAndX(), 2).SetUseEveryClass(false);
    EXPECT_EQ(generator.Generate(), QStringLiteral("12"));
    EXPECT_EQ(source.WordsDrawn(), 2u);
}

// The 4,640 passwords of four characters from the ten digits and x that hold both
// classes, indexed from the password; -1 for one that lacks a class.
int ValidIndex(const QString& password, QHash<QString, int>& indices) {
    if (!password.contains(QLatin1Char('x')) || password.count(QLatin1Char('x')) == 4) {
        return -1;
    }
    auto found = indices.find(password);
    if (found == indices.end()) {
        found = indices.insert(password, static_cast<int>(indices.size()));
    }
    return found.value();
}

// Chi-square of 92,800 passwords over the 4,640 that hold both classes (4,639 degrees
// of freedom, expected 20 each), against the quantile at a false-alarm rate of 1e-6.
double ChiSquareOverValidPasswords(const std::function<QString()>& draw) {
    constexpr int kValid = 11 * 11 * 11 * 11 - 10 * 10 * 10 * 10 - 1;
    constexpr int kSamples = 20 * kValid;
    QHash<QString, int> indices;
    std::vector<double> observed(kValid, 0.0);
    for (int sample = 0; sample < kSamples; ++sample) {
        const int index = ValidIndex(draw(), indices);
        EXPECT_GE(index, 0) << "a password without both classes";
        if (index < 0 || index >= kValid) {
            return -1;
        }
        observed[static_cast<std::size_t>(index)] += 1;
    }
    EXPECT_EQ(indices.size(), kValid);
    return ChiSquare(observed, std::vector<double>(kValid, 20.0));
}

constexpr double kCriticalValue4639 = 5111.342; // chi-square quantile for 4639 df at 1 - 1e-6

TEST(EveryClassTest, EveryPasswordThatHoldsEveryClassIsEquallyLikely) {
    Mt19937 source(20261215);
    TPwdGenCharacters generator(source);
    EveryClassGenerator(generator, DigitsAndX(), 4);
    EXPECT_LT(ChiSquareOverValidPasswords([&generator] { return generator.Generate(); }),
              kCriticalValue4639);
}

// The same check refuses the usual shortcut (one member of each class, the rest drawn
// freely, then shuffled), which makes the passwords with two x about 4/3 as likely:
// the check above can fail.
TEST(EveryClassTest, FillAndShuffleFailsTheSameCheck) {
    Mt19937 source(20261215);
    const QString set = QStringLiteral("1234567890x");
    const auto fillAndShuffle = [&source, &set] {
        QString password = QString(set.at(static_cast<qsizetype>(Random(source, 10)))) +
                           QLatin1Char('x') + set.at(static_cast<qsizetype>(Random(source, 11))) +
                           set.at(static_cast<qsizetype>(Random(source, 11)));
        for (qsizetype index = password.size() - 1; index > 0; --index) {
            std::swap(password[index], password[static_cast<qsizetype>(
                                           Random(source, static_cast<std::uint32_t>(index + 1)))]);
        }
        return password;
    };
    EXPECT_GT(ChiSquareOverValidPasswords(fillAndShuffle), kCriticalValue4639);
}

// At least two of each kind: the whole password is drawn again while a kind has fewer.
TEST(AtLeastOfEachClassTest, RedrawsTheWholePasswordWhileAClassHasTooFew) {
    // "1234567890x": index 10 is x. 1x23 has one x, xx1x one digit, x1x2 both twice.
    const std::vector<std::uint32_t> script = ScriptedRandom::Draws({{0, 11},
                                                                     {10, 11},
                                                                     {1, 11},
                                                                     {2, 11},
                                                                     {10, 11},
                                                                     {10, 11},
                                                                     {0, 11},
                                                                     {10, 11},
                                                                     {10, 11},
                                                                     {0, 11},
                                                                     {10, 11},
                                                                     {1, 11}});
    ScriptedRandom single(script);
    TPwdGenCharacters generator(single);
    EveryClassGenerator(generator, DigitsAndX(), 4).SetEveryClassCount(2);
    EXPECT_EQ(generator.Generate(), QStringLiteral("x1x2"));
    EXPECT_EQ(single.WordsDrawn(), 12u);

    ScriptedRandom batch(script);
    TPwdGenCharacters batchGenerator(batch);
    EveryClassGenerator(batchGenerator, DigitsAndX(), 4).SetEveryClassCount(2);
    EXPECT_EQ(GeneratePasswordListUtf8(batchGenerator, 1), QByteArray("x1x2"));
    EXPECT_EQ(batch.WordsDrawn(), 12u);
}

TEST(AtLeastOfEachClassTest, AMemberOfTwoClassesCountsForBoth) {
    // The lower letters and a custom "a": 27 members, a at 0 and 26. Only "aa" holds
    // two of each in two characters.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 27}, {1, 27}, {26, 27}, {0, 27}}));
    TPwdGenCharacters generator(source);
    EveryClassGenerator(
        generator,
        {.UseLowerLetters = true, .UseCustomChars = true, .CustomChars = QStringLiteral("a")}, 2)
        .SetEveryClassCount(2);
    EXPECT_EQ(generator.Generate(), QStringLiteral("aa"));
    EXPECT_EQ(source.WordsDrawn(), 4u);
}

TEST(AtLeastOfEachClassTest, TooFewKeptCharactersGiveEmptyPasswordsWithoutDraws) {
    ScriptedRandom source({});
    TPwdGenCharacters generator(source);
    EveryClassGenerator(generator, DigitsAndX(), 3).SetEveryClassCount(2);
    EXPECT_EQ(generator.Generate(), QString());
    EXPECT_EQ(GeneratePasswordListUtf8(generator, 2), QByteArray("\r\n").left(0));
    EXPECT_EQ(source.WordsDrawn(), 0u);
}

// Five characters of the doubled digits 0, 1 and 2 beside an x, with at least two of
// each: 270 passwords with two x (weight 2^3 each) and 90 with three (2^2), each
// expected in proportion to its weight among free draws, as enumerated here.
TEST(AtLeastOfEachClassTest, PasswordsComeAsOftenAsAmongFreeDrawsThatHoldTheCounts) {
    const QString members = QStringLiteral("012x");
    std::map<QString, double> weights;
    double total = 0;
    for (int code = 0; code < 4 * 4 * 4 * 4 * 4; ++code) {
        QString password;
        double weight = 1;
        for (int place = 0, rest = code; place < 5; ++place, rest /= 4) {
            password += members.at(rest % 4);
            weight *= rest % 4 == 3 ? 1 : 2;
        }
        const auto xs = password.count(QLatin1Char('x'));
        if (xs >= 2 && 5 - xs >= 2) {
            weights[password] = weight;
            total += weight;
        }
    }
    ASSERT_EQ(weights.size(), 360u);
    constexpr int kSamples = 20 * 630; // at least 20 expected in every cell
    Mt19937 source(20261216);
    TPwdGenCharacters generator(source);
    CharacterSetOptions doubled = DigitsAndX();
    doubled.DoubleProbabilityOfDigits = true;
    doubled.UseExcludeChars = true;
    doubled.ExcludeChars = QStringLiteral("3456789");
    EveryClassGenerator(generator, doubled, 5).SetEveryClassCount(2);
    std::map<QString, double> counts;
    for (int sample = 0; sample < kSamples; ++sample) {
        const QString password = generator.Generate();
        ASSERT_TRUE(weights.contains(password)) << password.toStdString();
        counts[password] += 1;
    }
    std::vector<double> observed;
    std::vector<double> expected;
    for (const auto& [password, weight] : weights) {
        observed.push_back(counts[password]);
        expected.push_back(kSamples * weight / total);
    }
    // The quantile of 359 degrees of freedom at 1 - 1e-6 (Wilson-Hilferty, within a
    // tenth of the exact one at this size).
    EXPECT_LT(ChiSquare(observed, expected), 501.2);
}

} // namespace
