// The line under the site rules says what Generate would: the batch's own checks,
// in the batch's own words.

#include "CaseTables.h"
#include "FormMainFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One set of rules and the line expected under it. For rules that cannot be served, the same line
// is also expected as the text of the warning box, so it is written only once.
struct RulesLineCase {
    const char* name;
    const char* rules;
    const char* line;
    bool generates;
    // GoogleTest finds this friend through the type of its argument and prints a failing case by
    // its fields instead of its raw bytes.
    friend void PrintTo(const RulesLineCase& c, std::ostream* out) {
        PrintCase(out, c.name, "rules", c.rules, "line", c.line, "generates", c.generates);
    }
};

class RulesLineTest : public FormMainTest, public testing::WithParamInterface<RulesLineCase> {};

TEST_P(RulesLineTest, SaysWhatGenerateSays) {
    const RulesLineCase& c = GetParam();
    Form().show();
    Find<QLineEdit>("Edit_PasswordRules")->setText(QString::fromUtf8(c.rules));
    const QString line = Find<QLabel>("Label_RulesState")->text();
    EXPECT_EQ(line, QString::fromUtf8(c.line));
    // Generates with the rules still in the field, after the line was read, so the box can be
    // compared with what the label said beforehand.
    PressF5();
    // Rules that can be met must give passwords and no box. Otherwise exactly one warning must
    // appear, with the label's text word for word.
    if (c.generates) {
        EXPECT_TRUE(m_dialogs.boxes.isEmpty());
        EXPECT_FALSE(ListText().isEmpty());
    } else {
        EXPECT_EQ(m_dialogs.boxes, QList({Warning(line)})) << "the same words as the batch";
    }
}

// The length asked for is ten, so a maxlength of 2 or 3 pulls it down: three required classes do
// not fit in 2 characters but just fit in 3. With only x allowed and no two alike in a row,
// nothing can follow the first x, so ten characters are impossible. The nine single-letter classes
// go past the number that can be served exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesLineTest,
    testing::Values(
        RulesLineCase{"TooShortForTheRequiredRules",
                      "maxlength: 2; required: upper; required: digit; required: lower",
                      "Passwords need at least 3 characters to meet every required rule, but "
                      "have 2.",
                      false},
        RulesLineCase{"MoreClassesThanServed",
                      "required: [a]; required: [b]; required: [c]; required: [d]; required: "
                      "[e]; required: [f]; required: [g]; required: [h]; required: [k]",
                      "The password rules require too many different classes of characters to "
                      "be served exactly.",
                      false},
        RulesLineCase{"CannotBeMet", "allowed: [x]; max-consecutive: 1",
                      "No password of 10 characters meets the rules: allow more characters, or "
                      "more of the same in a row.",
                      false},
        RulesLineCase{"Met", "maxlength: 3; required: upper; required: digit; required: lower",
                      "Passwords of 3 characters meet these rules.", true}),
    CaseName);

} // namespace
