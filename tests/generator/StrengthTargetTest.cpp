// The shortest password that reaches a strength: characters with and without site
// rules, pass phrases, and the targets that cannot be reached.

#include "generator/StrengthTarget.h"

#include "CaseTables.h"
#include "TempFolder.h"
#include "generator/PasswordBatch.h"
#include "generator/TPwdGenCase.h"

#include <gtest/gtest.h>

namespace {

// Four equally likely characters: 2 bits each.
PasswordParameters FourCharacters() {
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    // A starting value that the target must replace, since no case expects 30.
    parameters.PasswordLength = 30;
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("abcd");
    return parameters;
}

// The size expected is the smallest that reaches the bits, so a value that falls between two sizes
// goes to the larger one.
struct TargetCase {
    const char* name;
    const char* rules; // empty: the four characters without rules
    double bits;
    int expected;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "bits", c.bits, "expected", c.expected);
}

class StrengthTargetTest : public testing::TestWithParam<TargetCase> {};

// StrengthTargetSize gives the number, WithStrengthTarget gives parameters that carry it; both are
// checked so that they cannot drift apart.
TEST_P(StrengthTargetTest, GivesTheSmallestLength) {
    PasswordParameters parameters = FourCharacters();
    parameters.PasswordRules = QString::fromUtf8(GetParam().rules);
    EXPECT_EQ(StrengthTargetSize(parameters, GetParam().bits), GetParam().expected);
    EXPECT_EQ(WithStrengthTarget(parameters, GetParam().bits).PasswordLength, GetParam().expected);
}

// At 2 bits a character, 16 bits take 8 and 16.5 take 9, and the longest password of 1000 reaches
// exactly 2000. Under the rules [ab] gives 1 bit a character, and minlength raises the answer when
// fewer would do. For the last row, 492 strings of six from a, b and x have no three alike in a
// row; 26 of them lack x, which leaves 466.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrengthTargetTest,
    testing::Values(TargetCase{"ExactlyReached", "", 16, 8}, TargetCase{"JustAbove", "", 16.5, 9},
                    TargetCase{"NothingAskedIsOneCharacter", "", 0, 1},
                    TargetCase{"LongestPassword", "", 2000, 1000},
                    TargetCase{"RulesLength", "allowed: [ab]; minlength: 4; maxlength: 12", 10, 10},
                    TargetCase{"RulesMinimumWhenLittleIsAsked",
                               "allowed: [ab]; minlength: 4; maxlength: 12", 2, 4},
                    // 466 passwords of six characters: 8.86 bits; five give 164, 7.36 bits.
                    TargetCase{"RulesCountedExactly",
                               "allowed: [abx]; required: [ab]; required: [x]; "
                               "max-consecutive: 2",
                               8.8, 6}),
    CaseName);

// The whole message is compared, so a change of wording or of number format has to be made here
// too.
struct UnreachableCase {
    const char* name;
    const char* rules;
    double bits;
    const char* message;
};

void PrintTo(const UnreachableCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "bits", c.bits, "message", c.message);
}

class StrengthTargetRefusalTest : public testing::TestWithParam<UnreachableCase> {};

TEST_P(StrengthTargetRefusalTest, NamesTheReason) {
    PasswordParameters parameters = FourCharacters();
    parameters.PasswordRules = QString::fromUtf8(GetParam().rules);
    try {
        // The call is expected to throw; reaching the next line means that it returned a size,
        // which is recorded as a failure. An exception of another type is not caught here and
        // fails the test as well.
        StrengthTargetSize(parameters, GetParam().bits);
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

// The most is the longest length times the bits of a character: 1000 × 2 = 2000 and 12 × 1 = 12.
// In the last row, three required classes without a common member need three characters but
// maxlength allows two, so even 1 bit is refused, with the rules' own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrengthTargetRefusalTest,
    testing::Values(
        UnreachableCase{"BeyondTheLongest", "", 2000.5,
                        "A strength of 2000.5 bits cannot be reached with these parameters: at "
                        "most 2000.00 bits."},
        UnreachableCase{"BeyondTheRulesMaximum", "allowed: [ab]; maxlength: 12", 13,
                        "A strength of 13 bits cannot be reached with these parameters: at most "
                        "12.00 bits."},
        UnreachableCase{"RulesRefused",
                        "allowed: [ab]; maxlength: 2; required: [a]; required: "
                        "[b]; required: [c]",
                        1,
                        "Passwords need at least 3 characters to meet every required rule, but "
                        "have 2."}),
    CaseName);

TEST(StrengthTargetTest, NoCharactersIsRefusedAsGenerationRefusesIt) {
    PasswordParameters parameters = FourCharacters();
    // CustomChars still holds "abcd"; turning off the switch alone must leave no characters.
    parameters.UseCustomChars = false;
    try {
        StrengthTargetSize(parameters, 10);
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Selected parameters do not allow any "
                                                  "characters to be used for generation of "
                                                  "passwords."));
    }
}

// Sixteen distinct words: 4 bits each.
class StrengthTargetWordsTest : public testing::Test {
protected:
    // Runs before each test on a new fixture, so every test writes its own list. The words word0
    // to word15 are distinct and equally likely, which gives log2(16) = 4 bits each.
    void SetUp() override {
        QByteArray list;
        for (int index = 0; index < 16; ++index) {
            list += "word" + QByteArray::number(index) + "\n";
        }
        m_folder.Write(QStringLiteral("sixteen.txt"), list);
        m_parameters.GeneratorType = gtWords;
        m_parameters.NumberOfWords = 3;
        m_parameters.WordCase = pgcNone;
        m_parameters.WordListName = m_folder.FilePath(QStringLiteral("sixteen.txt"));
    }
    TempFolder m_folder;
    PasswordParameters m_parameters;
};

// 20 bits are exactly 5 × 4, and half a bit more takes a sixth word. 400 bits reach 100 words, the
// largest number allowed. For words the target goes into NumberOfWords and must leave
// PasswordLength as it was.
TEST_F(StrengthTargetWordsTest, GivesTheSmallestNumberOfWords) {
    EXPECT_EQ(StrengthTargetSize(m_parameters, 20), 5);
    EXPECT_EQ(StrengthTargetSize(m_parameters, 20.5), 6);
    EXPECT_EQ(StrengthTargetSize(m_parameters, 1), 1);
    const PasswordParameters targeted = WithStrengthTarget(m_parameters, 400);
    EXPECT_EQ(targeted.NumberOfWords, 100);
    EXPECT_EQ(targeted.PasswordLength, m_parameters.PasswordLength);
}

// One bit more than the 100 × 4 = 400 that the largest number of words can give.
TEST_F(StrengthTargetWordsTest, UnreachableCountIsRefused) {
    try {
        StrengthTargetSize(m_parameters, 401);
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A strength of 401 bits cannot be reached with "
                                                  "these parameters: at most 400.00 bits."));
    }
}

} // namespace

// a and aa run together: 100 words make at most 101 texts, 4.37 bits, however many
// bits the draws hold.
TEST(StrengthTargetRunTogetherTest, TheTrueMostIsNamed) {
    TempFolder folder;
    folder.Write(QStringLiteral("runs.txt"), "a\naa\n");
    PasswordParameters parameters;
    parameters.GeneratorType = gtWords;
    parameters.NumberOfWords = 3;
    parameters.WordCase = pgcNone;
    // Without a delimiter a phrase shows nothing but its number of letters, so different picks
    // such as a, aa and aa, a give the same text.
    parameters.WordDelimiter = QString();
    parameters.WordListName = folder.FilePath(QStringLiteral("runs.txt"));
    try {
        // Each word is a draw of 1 bit, so counting draws would call 20 words enough. What counts
        // is the length shown: n words have n to 2n letters with binomial chances. For two words
        // these are 1/4, 1/2 and 1/4, which is 1.5 bits, and the figure grows only slowly from
        // there.
        StrengthTargetSize(parameters, 20);
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A strength of 20 bits cannot be reached with "
                                                  "these parameters: at most 4.37 bits."));
    }
    // Two words make aa, aaa, aaaa: 1.5 bits; three words reach 1.81.
    EXPECT_EQ(StrengthTargetSize(parameters, 1.6), 3);
}
