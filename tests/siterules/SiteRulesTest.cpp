// Reading a site's password rules: the record each text gives, and the message
// that points at the place where a malformed text goes wrong.

#include "siterules/SiteRules.h"

#include "CaseTables.h"
#include "generator/PasswordBatch.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

// The expected sets are spelled out here instead of being taken from the parser, so that a mistake
// in its classes cannot hide in the tests. Each list is already in ascending ASCII order, which
// lets the rows use them directly in strings compared without sorting.
const char* const kLower = "abcdefghijklmnopqrstuvwxyz";
const char* const kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kDigits = "0123456789";
// These are the 32 printable ASCII characters that are neither letters nor digits. The space is
// left out because no class yields it.
const char* const kSpecial = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// Brings a set written in any order into the form the parser returns, ascending and without
// duplicates. The sort has to come first, because std::unique drops only neighbouring equals:
// \"-!@#\" becomes \"!#-@\".
std::string Sorted(std::string characters) {
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

// Converts through QString, so a character beyond ASCII would come out as its UTF-8 bytes and make
// the comparison fail rather than vanish.
std::string Ascii(const std::u32string& characters) {
    return FromCodePoints(characters).toStdString();
}

// The required rules as "name=characters|...", for one comparison per case.
std::string RequiredOf(const SiteRules& rules) {
    std::string text;
    for (const SiteRules::Requirement& requirement : rules.Required) {
        // The name is the rule's value as it was written, case and commas included, and the
        // members follow in the parser's own order. For \"upper, [ab]\" the entry is that text, an
        // equals sign, and then the capitals and ab as one set.
        text += (text.empty() ? "" : "|") + requirement.Name.toStdString() + "=" +
                Ascii(requirement.Characters);
    }
    return text;
}

// One row of text and the record it must give. The required string is compared as it stands, so
// its members have to be written in ascending order; only the allowed set may be given in any
// order.
struct ParseCase {
    const char* name;
    const char* text;
    int minLength; // -1: no such rule
    int maxLength;
    int maxConsecutive;
    std::string required; // as RequiredOf gives it
    std::string allowed;  // in any order
};

// Picked up by GoogleTest through the argument's namespace, so it has to stay beside the struct
// for a failed case to print readable values.
void PrintTo(const ParseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "min", c.minLength, "max", c.maxLength, "consecutive",
              c.maxConsecutive, "required", c.required, "allowed", c.allowed);
}

class SiteRulesParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(SiteRulesParseTest, ReadsTheRecord) {
    const ParseCase& c = GetParam();
    const SiteRules rules = ParseSiteRules(QString::fromUtf8(c.text));
    // The value -1 can stand for an absent rule because the parser accepts whole numbers of 0 or
    // more only, so no parsed rule can yield it.
    EXPECT_EQ(rules.MinLength.value_or(-1), c.minLength);
    EXPECT_EQ(rules.MaxLength.value_or(-1), c.maxLength);
    EXPECT_EQ(rules.MaxConsecutive.value_or(-1), c.maxConsecutive);
    EXPECT_EQ(RequiredOf(rules), c.required);
    // Only the expected side is sorted. The parser's result is taken as it is, so this also checks
    // that it is ascending and free of duplicates.
    EXPECT_EQ(Ascii(rules.Allowed), Sorted(c.allowed));
}

// The concatenation starts from a std::string because two character pointers cannot be added. The
// result holds 94 characters and is the allowed set when the rules name no class.
const std::string kPrintable = std::string(kLower) + kUpper + kDigits + kSpecial;

// Repeated numeric rules combine to the strictest: minimums of 4, 10 and 6 give 10, maximums of 30
// and 12 give 12, and repeat limits of 3 and 5 give 3. In BracketAloneIsAMember the first closing
// bracket is a member because another follows it directly. In UnknownNamesIgnoredWithTheirValues
// the semicolon inside the brackets belongs to the skipped value and must not end the rule, or the
// leftover bracket would be read as a new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesParseTest,
    testing::Values(
        ParseCase{"SiteExample",
                  "minlength: 8; maxlength: 20; required: lower; required: upper; required: "
                  "digit; required: [-!@#]; max-consecutive: 2",
                  8, 20, 2,
                  std::string("lower=") + kLower + "|upper=" + kUpper + "|digit=" + kDigits +
                      "|[-!@#]=!#-@",
                  std::string(kLower) + kUpper + kDigits + "-!@#"},
        ParseCase{"HyphenFirstAndBracketLastAreMembers", "allowed: [-a]]", -1, -1, -1, "", "-a]"},
        ParseCase{"BracketAloneIsAMember", "required: []]", -1, -1, -1, "[]]=]", "]"},
        ParseCase{"QuoteAndSemicolonInBrackets", "required: [;'\"]", -1, -1, -1, "[;'\"]=\"';",
                  "\"';"},
        ParseCase{"EmptyRulesAndBlanks", " ;; minlength :\t4 ;  ; ", 4, -1, -1, "", kPrintable},
        ParseCase{"StrictestLengthsAndRepeatsWin",
                  "minlength: 4; minlength: 10; minlength: 6; maxlength: 30; maxlength: 12; "
                  "max-consecutive: 3; max-consecutive: 5",
                  10, 12, 3, "", kPrintable},
        ParseCase{"UnknownNamesIgnoredWithTheirValues",
                  "colour: [;]; passwordrules-version: 2 b; minlength: 5", 5, -1, -1, "",
                  kPrintable},
        ParseCase{"NamesAndClassesAreCaseInsensitive", "MinLength: 7; REQUIRED: Digit, [x]", 7, -1,
                  -1, std::string("Digit, [x]=") + kDigits + "x", std::string(kDigits) + "x"},
        ParseCase{"SeveralClassesMeetOneRule", "required: upper, [ab]; allowed: digit", -1, -1, -1,
                  std::string("upper, [ab]=") + kUpper + "ab",
                  std::string(kUpper) + "ab" + kDigits},
        ParseCase{"SpaceNeverDrawn", "allowed: [a b]; required: special", -1, -1, -1,
                  std::string("special=") + Sorted(kSpecial), std::string("ab") + kSpecial},
        ParseCase{"UnicodeIsPrintableAscii", "allowed: unicode", -1, -1, -1, "", kPrintable},
        ParseCase{"AsciiPrintableHasNoSpace", "allowed: ascii-printable", -1, -1, -1, "",
                  kPrintable},
        ParseCase{"NoClassAllowsPrintableAscii", "", -1, -1, -1, "", kPrintable},
        // The form asks for a positive number: 0 is no rule, and cancels no other.
        ParseCase{"ZeroRepeatLimitIgnored", "max-consecutive: 0", -1, -1, -1, "", kPrintable},
        ParseCase{"ZeroCancelsNoRepeatLimit",
                  "allowed: [ab]; max-consecutive: 2; max-consecutive: 0; max-consecutive: 3", -1,
                  -1, 2, "", "ab"},
        ParseCase{"HugeNumberSaturates", "maxlength: 99999999999999999999", -1, INT_MAX, -1, "",
                  kPrintable}),
    CaseName);

// A row for brackets with characters outside printable ASCII. They must be absent from both sets
// yet be reported, so the row lists what is kept and what is named.
struct IgnoredCase {
    const char* name;
    const char* text;
    std::string required; // as RequiredOf gives it
    std::string allowed;  // in any order
    const char* ignored;  // in the order first written
};

void PrintTo(const IgnoredCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "required", c.required, "allowed", c.allowed, "ignored",
              c.ignored);
}

class SiteRulesIgnoredTest : public testing::TestWithParam<IgnoredCase> {};

// Brackets keep printable ASCII only, as browsers read them; the rest is named.
TEST_P(SiteRulesIgnoredTest, KeepsPrintableAsciiAndNamesTheRest) {
    const IgnoredCase& c = GetParam();
    const SiteRules rules = ParseSiteRules(QString::fromUtf8(c.text));
    // The rule's name still holds the ignored characters as the site wrote them; they are dropped
    // from its members only.
    EXPECT_EQ(RequiredOf(rules), c.required);
    EXPECT_EQ(Ascii(rules.Allowed), Sorted(c.allowed));
    // No sorting here, since the order of first appearance is part of what is checked.
    EXPECT_EQ(FromCodePoints(rules.Ignored), QString::fromUtf8(c.ignored));
}

// The curly apostrophe appears three times across two rules and is reported once. A tab is ignored
// as well, as it is ASCII but not printable. The emoji takes two UTF-16 units in a QString and
// must still come out as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesIgnoredTest,
    testing::Values(IgnoredCase{"Umlauts", "allowed: [-\u00e4\u00fc!$\u00df%]", "", "-!$%",
                                "\u00e4\u00fc\u00df"},
                    IgnoredCase{"CurlyApostropheOnceNamed",
                                "required: [\u2019a\u2019], digit; allowed: [\u2019b]",
                                std::string("[\u2019a\u2019], digit=") + kDigits + "a",
                                std::string(kDigits) + "ab", "\u2019"},
                    IgnoredCase{"ControlCharactersAndAstral", "allowed: [a\tb\U0001F600]", "", "ab",
                                "\t\U0001F600"},
                    IgnoredCase{"PrintableAsciiOnly", "allowed: [~ab]; required: lower",
                                std::string("lower=") + kLower, std::string(kLower) + "~", ""}),
    CaseName);

// The message carries a position counted from 1 and an excerpt of the text from that position on,
// cut to 12 characters. A row therefore fixes the place as well as the reason.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "message", c.message);
}

class SiteRulesMalformedTest : public testing::TestWithParam<MalformedCase> {};

// The parsed record is discarded, as only the exception matters. If none is thrown, the recorded
// failure keeps the test from passing silently.
TEST_P(SiteRulesMalformedTest, IsRefusedWithThePlace) {
    try {
        ParseSiteRules(QString::fromUtf8(GetParam().text));
        ADD_FAILURE() << "no refusal";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

// Where the text ends too early, the place is one past its last character and the excerpt is
// empty: \"minlength 8\" has 11 characters and is refused at 12. Brackets with nothing but ignored
// characters count as empty and are refused at the opening bracket. In PositionsInCodePoints the
// opening bracket is character 10 and the emoji counts once as 12; the bracket at 13 is a member,
// the one at 14 closes, and the one at 15 is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesMalformedTest,
    testing::Values(
        MalformedCase{"NoColon", "minlength 8",
                      "The password rules cannot be read at character 12 (\"\"): a rule's name "
                      "must be followed by a colon."},
        MalformedCase{"NoName", "minlength: 8; : 9",
                      "The password rules cannot be read at character 15 (\": 9\"): a rule's "
                      "name is missing."},
        MalformedCase{"WordForNumber", "minlength: eight",
                      "The password rules cannot be read at character 12 (\"eight\"): a whole "
                      "number of 0 or more is expected."},
        MalformedCase{"NegativeNumber", "max-consecutive: -1",
                      "The password rules cannot be read at character 18 (\"-1\"): a whole "
                      "number of 0 or more is expected."},
        MalformedCase{"TwoNumbers", "maxlength: 8 9",
                      "The password rules cannot be read at character 14 (\"9\"): rules must be "
                      "separated by semicolons."},
        MalformedCase{"ClassesWithoutComma", "required: lower upper; minlength: 4",
                      "The password rules cannot be read at character 17 (\"upper; minle\"): "
                      "rules must be separated by semicolons."},
        MalformedCase{"UnclosedBrackets", "required: [abc",
                      "The password rules cannot be read at character 11 (\"[abc\"): the "
                      "characters in brackets are not closed with ]."},
        MalformedCase{"HyphenInside", "allowed: [a-z]",
                      "The password rules cannot be read at character 12 (\"-z]\"): a hyphen in "
                      "brackets must come first."},
        MalformedCase{"EmptyBrackets", "required: []",
                      "The password rules cannot be read at character 11 (\"[]\"): there are no "
                      "characters in the brackets."},
        MalformedCase{"BracketsOfIgnoredCharactersOnly", "required: [\u00a7\u00a3]",
                      "The password rules cannot be read at character 11 (\"[\u00a7\u00a3]\"): "
                      "there are no characters in the brackets."},
        MalformedCase{"UnknownClass", "required: letters",
                      "The password rules cannot be read at character 11 (\"letters\"): unknown "
                      "class of characters; the classes are upper, lower, digit, special, "
                      "ascii-printable, unicode and characters in brackets."},
        MalformedCase{"NoClass", "required: ; minlength: 4",
                      "The password rules cannot be read at character 11 (\"; minlength:\"): a "
                      "class of characters is expected: upper, lower, digit, special, "
                      "ascii-printable, unicode or characters in brackets."},
        MalformedCase{"TrailingComma", "allowed: lower,",
                      "The password rules cannot be read at character 16 (\"\"): a class of "
                      "characters is expected: upper, lower, digit, special, ascii-printable, "
                      "unicode or characters in brackets."},
        MalformedCase{"PositionsInCodePoints", "allowed: [\u00e9\U0001F600]]]",
                      "The password rules cannot be read at character 15 (\"]\"): rules must be "
                      "separated by semicolons."}),
    CaseName);

// A requested length and the length that must come out once the rules and the general limits of 1
// and 1000 have been applied.
struct LengthCase {
    const char* name;
    const char* text;
    int requested;
    int expected;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "requested", c.requested, "expected", c.expected);
}

class SiteRulesLengthTest : public testing::TestWithParam<LengthCase> {};

// Calls the clamping on a freshly parsed record, without generator parameters, so a failure here
// points at the reading or the clamping and not at the setup.
TEST_P(SiteRulesLengthTest, ClampsTheRequestedLength) {
    EXPECT_EQ(
        SiteRulesLength(ParseSiteRules(QString::fromUtf8(GetParam().text)), GetParam().requested),
        GetParam().expected);
}

// The general limits hold whatever the rules say: a minimum of 0 with a request for 0 still gives
// 1, and a maximum of 5000 leaves 2000 in range but the result is 1000. Rules without a length
// keep the request, as 33 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesLengthTest,
    testing::Values(LengthCase{"RaisedToMinimum", "minlength: 12", 8, 12},
                    LengthCase{"LoweredToMaximum", "maxlength: 10", 16, 10},
                    LengthCase{"KeptWithinRange", "minlength: 8; maxlength: 20", 16, 16},
                    LengthCase{"NoRangeKeepsIt", "required: lower", 33, 33},
                    LengthCase{"NeverBelowOne", "minlength: 0", 0, 1},
                    LengthCase{"NeverAboveThousand", "maxlength: 5000", 2000, 1000}),
    CaseName);

} // namespace
