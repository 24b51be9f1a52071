// Site rules applied to a parameter record: lengths, the characters look-alikes and
// exclusions remove, the refusals, and the rules in the batch and the strength.

#include "siterules/SiteRulesSetup.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "random/Mt19937.h"
#include "text/CodePoints.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds the record the tests in this file start from: one password of characters, with the given
// rules and requested length. Fields it does not set keep the defaults of PasswordParameters, so a
// test that needs look-alike removal, exclusions, pass phrases or a larger batch changes the
// returned copy before passing it on. The rules are read as UTF-8 because some cases put
// characters beyond ASCII between the brackets.
PasswordParameters WithRules(const char* rules, int length) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.PasswordLength = length;
    parameters.NumberOfPasswords = 1;
    parameters.PasswordRules = QString::fromUtf8(rules);
    return parameters;
}

// One row of the table for SiteRulesSetupOf: the rules and options that go in, and the length and
// character sets that must come out. The expected sets are compared as exact strings, so their
// order matters: characters ascend by code point, and where the required sets differ in size the
// smaller one is listed first.
struct MeaningCase {
    const char* name;
    const char* rules;
    int length;
    bool noLookAlikes;
    const char* excluded; // nullptr: no exclusions
    int expectedLength;
    const char* allowed;  // as the setup holds it
    const char* required; // each set, separated by "|"
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it a failing case would be shown as raw bytes instead of
// labelled values.
void PrintTo(const MeaningCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "length", c.length, "noLookAlikes", c.noLookAlikes,
              "excluded", c.excluded, "expectedLength", c.expectedLength, "allowed", c.allowed,
              "required", c.required);
}

// Turns a row into parameters. A null exclusion list switches the option off and also leaves the
// list itself empty, so a row without exclusions cannot be affected by either field.
PasswordParameters ParametersOf(const MeaningCase& c) {
    PasswordParameters parameters = WithRules(c.rules, c.length);
    parameters.NoSimilarChars = c.noLookAlikes;
    parameters.UseExcludeChars = c.excluded != nullptr;
    parameters.ExcludeChars = QString::fromUtf8(c.excluded != nullptr ? c.excluded : "");
    return parameters;
}

class SiteRulesMeaningTest : public testing::TestWithParam<MeaningCase> {};

TEST_P(SiteRulesMeaningTest, AppliesTheRulesToTheParameters) {
    const SiteRulesSetup setup = SiteRulesSetupOf(ParametersOf(GetParam()));
    EXPECT_EQ(setup.Length, GetParam().expectedLength);
    EXPECT_EQ(FromCodePoints(setup.Allowed), QString::fromUtf8(GetParam().allowed));
    // The sets are joined into one string so that a single comparison checks their number, their
    // order and their members. The separator stays unambiguous only while no row uses \"|\" as a
    // required character.
    QStringList required;
    for (const std::u32string& set : setup.Required) {
        required.append(FromCodePoints(set));
    }
    EXPECT_EQ(required.join(QLatin1Char('|')), QString::fromUtf8(GetParam().required));
}

// In LengthWithinWindowLimits the maximum of 5000 leaves the requested 2000 alone, and the general
// limit then lowers it to 1000. In LookAlikesRemoved the digits and [ilo] lose 0, 1, i, l and o,
// which leaves 23456789 in both sets. In LookAlikesKeptWithoutTheOption the required 1 and l join
// the allowed a and b, giving 1abl. ExcludedRemoved has one rule with two classes, so losing x
// entirely is no refusal: c, d and e can still meet it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesMeaningTest,
    testing::Values(
        MeaningCase{"LengthRaisedToMinimum", "minlength: 12; allowed: [ab]", 8, false, nullptr, 12,
                    "ab", ""},
        MeaningCase{"LengthLoweredToMaximum", "maxlength: 10; allowed: [ab]", 16, false, nullptr,
                    10, "ab", ""},
        MeaningCase{"LengthKeptWithinRange", "minlength: 8; maxlength: 20; allowed: [ab]", 16,
                    false, nullptr, 16, "ab", ""},
        MeaningCase{"LengthWithinWindowLimits", "maxlength: 5000; allowed: [ab]", 2000, false,
                    nullptr, 1000, "ab", ""},
        MeaningCase{"LookAlikesRemoved", "required: digit; allowed: [ilo]", 4, true, nullptr, 4,
                    "23456789", "23456789"},
        MeaningCase{"LookAlikesKeptWithoutTheOption", "required: [1l]; allowed: [ab]", 4, false,
                    nullptr, 4, "1abl", "1l"},
        MeaningCase{"ExcludedRemoved", "required: [abcde], [x]", 4, false, "abx", 4, "cde", "cde"},
        // Each rule takes a character of its own: a superset still asks for one more,
        // and a repeated rule for as many as it is written.
        MeaningCase{"SupersetRequirementKept", "required: [ab], digit; required: [ba]", 4, false,
                    nullptr, 4, "0123456789ab", "ab|0123456789ab"},
        MeaningCase{"RepeatedRequirementsKept", "required: [xy]; required: [yx]; required: [z]", 4,
                    false, nullptr, 4, "xyz", "z|xy|xy"}),
    CaseName);

// A row whose rules can be read or combined in no usable way, with the full message the user gets.
// The options mean the same as in MeaningCase, so a null exclusion list again means that none
// apply.
struct RefusalCase {
    const char* name;
    const char* rules;
    int length;
    bool noLookAlikes;
    const char* excluded;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "length", c.length, "noLookAlikes", c.noLookAlikes,
              "excluded", c.excluded, "message", c.message);
}

class SiteRulesRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Refused by the batch with the message, and without a strength or a password.
TEST_P(SiteRulesRefusalTest, RefusesWithTheReason) {
    const RefusalCase& c = GetParam();
    PasswordParameters parameters = WithRules(c.rules, c.length);
    parameters.NoSimilarChars = c.noLookAlikes;
    parameters.UseExcludeChars = c.excluded != nullptr;
    parameters.ExcludeChars = QString::fromUtf8(c.excluded != nullptr ? c.excluded : "");
    // The script holds no words, because a refusal has to come before the first draw. The count
    // checked below confirms that no randomness was used up.
    ScriptedRandom source({});
    try {
        GeneratePasswordBatch(parameters, source);
        // This records a failure without leaving the test, so the checks after the try block still
        // run. An exception of another type is not caught here and fails the test by itself.
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(source.WordsDrawn(), 0u);
    // The two queries must answer for the same parameters without throwing: callers get false and
    // zero bits where the batch gives a message.
    EXPECT_FALSE(CanMakePasswords(parameters));
    EXPECT_EQ(PasswordBits(parameters), 0);
}

// Several rows fail only after an earlier step has done its work. MoreRequiredRulesThanCharacters
// asks for 8 characters, is lowered to 3 by its maximum, and then cannot fit four rules.
// RuleAskedTwiceOfOneCharacterWithoutRepeats has enough room with 2, but only aa would meet both
// rules and the repeat limit forbids it. TooManyRequiredClasses asks for 20 characters so that its
// nine rules fit and the number of classes is the sole reason. In Malformed, thirteen characters
// precede \"required\", hence position 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesRefusalTest,
    testing::Values(
        RefusalCase{"LookAlikesEmptyARequiredClass", "required: [0O1l]; allowed: lower", 8, true,
                    nullptr,
                    "No character of the required class [0O1l] is left once look-alikes and "
                    "excluded characters are removed."},
        RefusalCase{"ExclusionsEmptyARequiredClass", "required: digit; allowed: lower", 8, false,
                    "0123456789",
                    "No character of the required class digit is left once look-alikes and "
                    "excluded characters are removed."},
        RefusalCase{"NoCharacterLeft", "allowed: [abc]", 8, false, "cba",
                    "The password rules leave no character to draw from."},
        RefusalCase{"OnlyTheSpace", "allowed: [ ]", 8, false, nullptr,
                    "The password rules leave no character to draw from."},
        RefusalCase{"MaximumBelowMinimum", "minlength: 20; maxlength: 10", 8, false, nullptr,
                    "The password rules ask for at least 20 characters but at most 10."},
        RefusalCase{"MaximumZero", "maxlength: 0", 8, false, nullptr,
                    "The password rules allow no length from 1 to 1000 characters."},
        RefusalCase{"MinimumBeyondTheLongest", "minlength: 1001", 8, false, nullptr,
                    "The password rules allow no length from 1 to 1000 characters."},
        RefusalCase{"MoreRequiredRulesThanCharacters",
                    "maxlength: 3; required: lower; required: upper; required: digit; required: "
                    "special",
                    8, false, nullptr,
                    "Passwords need at least 4 characters to meet every required rule, but have "
                    "3."},
        RefusalCase{"RepeatedRulesLongerThanThePassword",
                    "required: digit; required: lower; required: digit", 2, false, nullptr,
                    "Passwords need at least 3 characters to meet every required rule, but have "
                    "2."},
        RefusalCase{"RuleAskedTwiceOfOneCharacterWithoutRepeats",
                    "allowed: [ab]; required: [a]; required: [a]; max-consecutive: 1", 2, false,
                    nullptr,
                    "No password of 2 characters meets the rules: allow more characters, or "
                    "more of the same in a row."},
        RefusalCase{"RepeatLimitOverOneCharacter", "allowed: [a]; max-consecutive: 2", 3, false,
                    nullptr,
                    "No password of 3 characters meets the rules: allow more characters, or "
                    "more of the same in a row."},
        RefusalCase{"TooManyRequiredClasses",
                    "required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; "
                    "required: [f]; required: [g]; required: [h]; required: [i]",
                    20, false, nullptr,
                    "The password rules require too many different classes of characters to be "
                    "served exactly."},
        RefusalCase{"Malformed", "minlength: 8 required: lower", 8, false, nullptr,
                    "The password rules cannot be read at character 14 (\"required: lo\"): "
                    "rules must be separated by semicolons."}),
    CaseName);

// Checks the properties of random output rather than exact text. The requested 8 characters must
// become 20, and since no allowed rule is given, the four required classes together form the whole
// alphabet.
TEST(SiteRulesBatchTest, EveryPasswordMeetsTheRulesAtTheirLength) {
    PasswordParameters parameters =
        WithRules("minlength: 20; required: lower; required: upper; required: digit; "
                  "required: [-!@#]; max-consecutive: 2",
                  8);
    parameters.NumberOfPasswords = 200;
    parameters.UseCustomFormat = true; // the rules replace the format
    parameters.CustomFormat = QStringLiteral("4");
    parameters.UseDigits = false; // and the kinds of characters
    // A fixed seed makes the 200 passwords the same on every run, so a failure can be reproduced.
    Mt19937 source(7);
    // Passwords are separated by CR LF with nothing after the last one. A trailing separator would
    // give an empty 201st entry and fail the size check.
    const QStringList passwords =
        QString::fromUtf8(GeneratePasswordBatch(parameters, source)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(passwords.size(), 200);
    const QRegularExpression valid(QStringLiteral("^[-!@#a-zA-Z0-9]{20}$"));
    // The group captures one character and the two back-references demand the same one twice more,
    // so a match is a run of three, one beyond the limit of 2.
    const QRegularExpression threeAlike(QStringLiteral("(.)\\1\\1"));
    for (const QString& password : passwords) {
        EXPECT_TRUE(valid.match(password).hasMatch()) << password.toStdString();
        EXPECT_FALSE(threeAlike.match(password).hasMatch()) << password.toStdString();
        // The four classes share no character, so finding one of each proves that four different
        // positions meet the four rules.
        for (const char* set : {"[a-z]", "[A-Z]", "[0-9]", "[-!@#]"}) {
            EXPECT_TRUE(password.contains(QRegularExpression(QString::fromLatin1(set))))
                << password.toStdString() << " lacks " << set;
        }
    }
}

// The batch draws as the counter documents: Random(4) proposes a member; b leaves
// one password against three for d, so a fraction of 0.25 (0.25 * 3 < 1) takes it.
TEST(SiteRulesBatchTest, ExactBatchFromAScriptedSource) {
    PasswordParameters parameters =
        WithRules("allowed: [abcd]; required: [d]; max-consecutive: 1", 2);
    parameters.NumberOfPasswords = 2;
    // Index 1 of the four allowed characters proposes b as the first character.
    std::vector<std::uint32_t> words = ScriptedRandom::Draws({{1, 4}});
    // A fraction takes two words, the high one first: 0x40000000 out of 2^32 is 0.25. It is drawn
    // only for this proposal, because b has fewer completions than the best choice, d.
    words.insert(words.end(), {0x40000000, 0}); // 0.25
    // After b only d can complete the password, so index 0 is turned down and index 3 accepted,
    // giving bd. The second password starts with d, which has the most completions and needs no
    // fraction; another d would break the repeat limit, and index 2 then gives dc.
    for (const std::uint32_t word :
         ScriptedRandom::Draws({{0, 4}, {3, 4}, {3, 4}, {3, 4}, {2, 4}})) {
        words.push_back(word); // a refused, d; d; d refused as a repeat, c
    }
    ScriptedRandom source(words);
    EXPECT_EQ(GeneratePasswordBatch(parameters, source), QByteArray("bd\r\ndc"));
    // One proposal, two words for the fraction and five more proposals make 8, so the script is
    // used up exactly. A changed order or number of draws shows up here even if the text still
    // matched.
    EXPECT_EQ(source.WordsDrawn(), 8u);
}

TEST(SiteRulesBatchTest, PassPhrasesIgnoreTheRules) {
    // The rules would raise the length to 40 and are also unreadable, because the bracket is never
    // closed. A pass phrase must be touched by neither effect.
    PasswordParameters parameters = WithRules("minlength: 40; allowed: [", 8);
    parameters.GeneratorType = gtWords;
    EXPECT_FALSE(UsesSiteRules(parameters));
    EXPECT_EQ(EffectivePasswordLength(parameters), 8);
    parameters.GeneratorType = gtCharacters;
    // Whether the rules are in use depends on the generator and on the text not being blank, not
    // on the text being well formed. That lets the batch report malformed rules instead of quietly
    // passing over them.
    EXPECT_TRUE(UsesSiteRules(parameters));
    parameters.PasswordRules = QStringLiteral("  \t");
    EXPECT_FALSE(UsesSiteRules(parameters));
}

// The effective length is a query that does not throw: unreadable rules give back the requested
// length. The limit of 1000 holds even with no rules at all, as the last line shows.
TEST(SiteRulesBatchTest, EffectiveLengthFollowsTheRules) {
    EXPECT_EQ(EffectivePasswordLength(WithRules("minlength: 12", 8)), 12);
    EXPECT_EQ(EffectivePasswordLength(WithRules("maxlength: 6", 8)), 6);
    EXPECT_EQ(EffectivePasswordLength(WithRules("minlength 12", 8)), 8); // unreadable
    EXPECT_EQ(EffectivePasswordLength(WithRules("", 1200)), 1000);
}

// The expected strength is the base-2 logarithm of the number of passwords that meet the rules,
// written as a formula where possible so that the count can be checked by hand.
struct BitsCase {
    const char* name;
    const char* rules;
    int length;
    double expected;
};

void PrintTo(const BitsCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "length", c.length, "expected", c.expected);
}

class SiteRulesBitsTest : public testing::TestWithParam<BitsCase> {};

TEST_P(SiteRulesBitsTest, IsLog2OfTheValidPasswords) {
    const PasswordParameters parameters = WithRules(GetParam().rules, GetParam().length);
    // The tolerance covers rounding in sums of logarithms. It is far smaller than the change that
    // miscounting a single password would make in the small cases.
    EXPECT_NEAR(PasswordBits(parameters), GetParam().expected, 1e-9);
    EXPECT_TRUE(CanMakePasswords(parameters));
}

// For SmallWorkedCase, 492 strings of six characters over a, b and x have no run longer than 2. Of
// these 26 lack x, and none consists of x alone, which leaves 466. Without repeats, the first of
// 20 characters has 94 choices and each later one 93. OneRequiredDigit subtracts the strings of
// letters only from all strings over 36 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesBitsTest,
    testing::Values(BitsCase{"TwoCharacters", "allowed: [ab]", 10, 10},
                    BitsCase{"ClampedLength", "allowed: [ab]; maxlength: 6", 10, 6},
                    BitsCase{"SmallWorkedCase",
                             "allowed: [abx]; required: [ab]; required: [x]; max-consecutive: 2", 6,
                             std::log2(466.0)},
                    BitsCase{"NoRepeatsOfPrintableAscii", "max-consecutive: 1", 20,
                             std::log2(94.0) + 19 * std::log2(93.0)},
                    BitsCase{"OneRequiredDigit", "required: digit; allowed: lower", 10,
                             std::log2(std::pow(36.0, 10) - std::pow(26.0, 10))},
                    // Two digits or three among three characters over [ab] and digits.
                    BitsCase{"TwoRequiredDigits", "required: digit; required: digit; allowed: [ab]",
                             3, std::log2(3 * 100 * 2 + 1000.0)},
                    // [ab] and another of [abc]: ab, ac, ba, bc, ca, cb, aa and bb, where
                    // dropping the superset would also take ad, da, bd and db.
                    BitsCase{"SubsetAndSuperset",
                             "required: [ab]; required: [abc]; allowed: [abcd]", 2, 3.0}),
    CaseName);

// The expected notice is empty when there is nothing to tell the user, whether because no
// character is ignored, the rules are unreadable or the generator makes pass phrases.
struct NoticeCase {
    const char* name;
    const char* rules;
    GeneratorKind type;
    const char* notice;
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
    PrintCase(out, c.name, "rules", c.rules, "notice", c.notice);
}

class IgnoredCharactersNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(IgnoredCharactersNoticeTest, NamesEachIgnoredCharacterOnce) {
    PasswordParameters parameters = WithRules(GetParam().rules, 8);
    parameters.GeneratorType = GetParam().type;
    EXPECT_EQ(IgnoredCharactersNotice(parameters), QString::fromUtf8(GetParam().notice));
}

// In Umlauts the first letter is written twice but named once, at its first place. A control
// character would be invisible in the message, so it appears as U+007F, while the pound sign is
// shown as itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredCharactersNoticeTest,
    testing::Values(
        NoticeCase{"Umlauts", "required: digit; allowed: [-\u00e4\u00fc\u00f6!$\u00e4%&/()=?+#,.:]",
                   gtCharacters,
                   "The password rules' brackets hold characters other than printable ASCII, "
                   "which are ignored: \u00e4 \u00fc \u00f6"},
        NoticeCase{"ControlCharacterByItsNumber", "allowed: [a\x7f\u00a3]", gtCharacters,
                   "The password rules' brackets hold characters other than printable ASCII, "
                   "which are ignored: U+007F \u00a3"},
        NoticeCase{"NoneIgnored", "allowed: [ab]; required: unicode", gtCharacters, ""},
        NoticeCase{"UnreadableRules", "allowed: [\u00a7", gtCharacters, ""},
        NoticeCase{"PassPhrasesUseNoRules", "allowed: [a\u00a7]", gtWords, ""}),
    CaseName);

// Under the reference reading the ignored characters are never drawn; the rest of the
// brackets still is.
TEST(SiteRulesBatchTest, IgnoredCharactersAreNeverDrawn) {
    // The universal character names take exactly four hexadecimal digits, so the b after the
    // apostrophe stays a character of its own and belongs to the brackets.
    PasswordParameters parameters = WithRules("allowed: [a\u00fc\u2019b]", 30);
    parameters.NumberOfPasswords = 20;
    Mt19937 source(11);
    const QString batch = QString::fromUtf8(GeneratePasswordBatch(parameters, source));
    // One password and nineteen repeats of separator and password account for all 20. The anchors
    // leave no room for a stray character anywhere in the batch.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[ab]{30}(\r\n[ab]{30}){19}$")).match(batch).hasMatch())
        << batch.toStdString();
    // Two usable characters in 30 positions give 30 bits. Counting the two ignored ones as well
    // would give 60, so the strength has to use the same alphabet as the drawing.
    EXPECT_NEAR(PasswordBits(parameters), 30, 1e-9);
}

} // namespace
