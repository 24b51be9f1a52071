// Numbers typed beyond a spin box's limits are shown clamped to the nearest limit:
// in a spin box of its own, and in the main window's three spin boxes, where a batch
// generated before the field is left already uses the clamped number.

#include "ui/widgets/ClampingSpinBox.h"

#include "CaseTables.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TypedCase {
    const char* name;
    int min;
    int max;
    const char* typed;
    int whileTyping;   // the value before the field is left
    const char* shown; // after Enter
    friend void PrintTo(const TypedCase& c, std::ostream* out) {
        PrintCase(out, c.name, "min", c.min, "max", c.max, "typed", c.typed, "whileTyping",
                  c.whileTyping, "shown", c.shown);
    }
};

class ClampingSpinBoxTest : public testing::TestWithParam<TypedCase> {};

// The start value 7 lies within every row's limits and equals no expected value, so a value that
// never changed cannot pass.
TEST_P(ClampingSpinBoxTest, ShowsTheNearestLimit) {
    const TypedCase& c = GetParam();
    ClampingSpinBox spin;
    spin.setRange(c.min, c.max);
    spin.setValue(7);
    spin.show();
    QApplication::setActiveWindow(&spin);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&spin));
    // With the old number selected, the first key replaces it; otherwise 5000 would be typed next
    // to the 7.
    spin.selectAll();
    QTest::keyClicks(&spin, QLatin1String(c.typed));
    // A plain QSpinBox refuses a digit that takes the number over the maximum, so with a limit of
    // 1000 it would stop at 500. Here the text keeps 5000 while value() already gives 1000.
    EXPECT_EQ(spin.text(), QLatin1String(c.typed)) << "every keystroke is taken";
    EXPECT_EQ(spin.value(), c.whileTyping);
    // Return ends the edit, and only then is the text itself replaced by the clamped number.
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(spin.text(), QLatin1String(c.shown));
    EXPECT_EQ(spin.value(), QString::fromLatin1(c.shown).toInt());
}

// The longest numbers fit no 64-bit integer, so their limit cannot come from comparing a converted
// value; their sign has to decide. A minus is accepted even where the range starts at 1: -5 then
// gives 1, while within -10 to 10 it stays -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampingSpinBoxTest,
    testing::Values(TypedCase{"AboveTheMaximum", 1, 1000, "5000", 1000, "1000"},
                    TypedCase{"FarAboveTheMaximum", 1, 1000, "99999", 1000, "1000"},
                    TypedCase{"BeyondAnyInteger", 1, 100, "99999999999999999999999", 100, "100"},
                    TypedCase{"BelowTheMinimum", 1, 1000, "0", 1, "1"},
                    TypedCase{"WithinTheLimits", 1, 1000, "250", 250, "250"},
                    TypedCase{"TheMaximumItself", 1, 100, "100", 100, "100"},
                    TypedCase{"MinusGivesTheMinimum", 1, 1000, "-5", 1, "1"},
                    TypedCase{"MinusBeyondAnyInteger", 1, 1000, "-99999999999999999999999", 1, "1"},
                    TypedCase{"MinusWithinNegativeLimits", -10, 10, "-5", -5, "-5"}),
    CaseName);

// The 12 is selected, so an accepted x would replace it; the unchanged text shows the key was
// refused. The box is never shown, as keyClicks sends its events straight to the widget.
TEST(ClampingSpinBoxLetterTest, LettersAreStillRefused) {
    ClampingSpinBox spin;
    spin.setRange(1, 1000);
    spin.setValue(12);
    spin.selectAll();
    QTest::keyClicks(&spin, QStringLiteral("x"));
    EXPECT_EQ(spin.text(), QStringLiteral("12"));
}

struct WindowSpinCase {
    const char* name;
    const char* spin;
    const char* typed;
    const char* shown;
    friend void PrintTo(const WindowSpinCase& c, std::ostream* out) {
        PrintCase(out, c.name, "spin", c.spin, "typed", c.typed, "shown", c.shown);
    }
};

// The window fixture already brings testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class WindowSpinBoxTest : public MainWindowFixture,
                          public testing::WithParamInterface<WindowSpinCase> {};

TEST_P(WindowSpinBoxTest, TypedBeyondTheLimitShowsTheLimit) {
    const WindowSpinCase& c = GetParam();
    Form().show();
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    auto* spin = Find<QSpinBox>(c.spin);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QLatin1String(c.typed));
    // The edit ends here by losing the focus, not by Return as in the test of the single box.
    QTest::keyClick(spin, Qt::Key_Tab); // leaving the field
    EXPECT_EQ(spin->text(), QLatin1String(c.shown));
}

// These rows pin the window's limits: 1 to 1000 for the password length and the number of
// passwords, 1 to 100 for the words.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSpinBoxTest,
    testing::Values(WindowSpinCase{"Length5000", "SpinEdit_PasswordLength", "5000", "1000"},
                    WindowSpinCase{"Length0", "SpinEdit_PasswordLength", "0", "1"},
                    WindowSpinCase{"Count99999", "SpinEdit_NumberOfPasswords", "99999", "1000"},
                    WindowSpinCase{"Words500", "SpinEdit_NumWords", "500", "100"},
                    WindowSpinCase{"Words0", "SpinEdit_NumWords", "0", "1"},
                    WindowSpinCase{"CountMinus5", "SpinEdit_NumberOfPasswords", "-5", "1"},
                    WindowSpinCase{"LengthMinus5", "SpinEdit_PasswordLength", "-5", "1"}),
    CaseName);

using SpinTypingTest = MainWindowFixture;

// Nothing ends the edit before the batch is triggered, so the field is still being typed in and
// the length has to come from its value, already clamped to 1000. With a count of 2 the split must
// give exactly two lines, so a line break after the last password would fail too.
TEST_F(SpinTypingTest, ABatchRightAfterTypingUsesTheClampedLength) {
    Form().show();
    auto* length = Find<QSpinBox>("SpinEdit_PasswordLength");
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(2);
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("5000"));
    Trigger("ActionGenerate");
    const QStringList lines = ListText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), 1000);
}

} // namespace
