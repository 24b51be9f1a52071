/*
 * Drives the settings dialog through keys, clicks and widget values, and checks both what its
 * fields show and what ends up in the TSettings object. Each test builds its own settings and a
 * form bound to them. Showing the form copies the settings into the fields, accepting it writes
 * them back, and cancelling or pressing Escape leaves the settings alone. A test therefore sets
 * the stored values first, then shows the form, edits, closes it and reads the settings.
 */
#include "ui/windows/fSettings.h"

#include "CaseTables.h"
#include "storage/uSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FormSettingsTest : public testing::Test {
protected:
    // The form is built before the defaults are reset, so the tests rely on the fields being
    // filled when the form is shown, not when it is constructed.
    FormSettingsTest() : m_form(m_settings, nullptr) { m_settings.ResetDefaults(); }

    // The text must equal the object name given in the form, since findChild returns null when
    // nothing matches.
    QSpinBox* ClearSeconds() {
        return m_form.findChild<QSpinBox*>(QStringLiteral("SpinEdit_ClipboardClearSeconds"));
    }
    QCheckBox* Remember() {
        return m_form.findChild<QCheckBox*>(QStringLiteral("CheckBox_RememberLocationMainWindow"));
    }

    // Declared before the form, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the settings outlive the form.
    TSettings m_settings;
    TFormSettings m_form;
};

TEST_F(FormSettingsTest, EnterSavesTheTickedBox) {
    m_form.show();
    EXPECT_FALSE(Remember()->isChecked());
    Remember()->setChecked(true);
    // The key goes to the dialog and not to a button, so this covers saving by Return from the
    // form as a whole.
    QTest::keyClick(&m_form, Qt::Key_Return);
    EXPECT_EQ(m_form.result(), QDialog::Accepted);
    EXPECT_TRUE(m_settings.LocationTracker->Remember());
    EXPECT_EQ(Remember()->text(), QStringLiteral("&Remember location of the main window"));
}

TEST_F(FormSettingsTest, CancelAndEscapeKeepTheFlagAndTheBoxIsRefilledOnShowing) {
    m_form.show();
    Remember()->setChecked(true);
    m_form.findChild<QPushButton*>(QStringLiteral("BB_Cancel"))->click();
    EXPECT_FALSE(m_settings.LocationTracker->Remember());

    // It is the same form object, whose box was left ticked by the cancelled edit, so an unticked
    // box here shows that it was refilled.
    m_form.show();
    EXPECT_FALSE(Remember()->isChecked()) << "the box shows the stored flag again";
    Remember()->setChecked(true);
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_EQ(m_form.result(), QDialog::Rejected);
    EXPECT_FALSE(m_settings.LocationTracker->Remember());

    m_settings.LocationTracker->SetRemember(true);
    m_form.show();
    EXPECT_TRUE(Remember()->isChecked());
}

TEST_F(FormSettingsTest, AccessKeysTickTheBoxFocusTheTimeAndSave) {
    m_form.show();
    // Access keys and keyboard focus work only in the active window, so the test stops here if
    // activation fails.
    QApplication::setActiveWindow(&m_form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    auto* label = m_form.findChild<QLabel*>(QStringLiteral("Label_ClipboardClearSeconds"));
    auto* save = m_form.findChild<QPushButton*>(QStringLiteral("BB_Save"));
    EXPECT_EQ(QStringList({Remember()->text(), label->text(), save->text()}),
              QStringList({QStringLiteral("&Remember location of the main window"),
                           QStringLiteral("Clear &the clipboard after N seconds"),
                           QStringLiteral("&Save")}));
    QTest::keyClick(&m_form, Qt::Key_R, Qt::AltModifier); // an animated click
    // The box changes only when the animated click ends, so the state is polled for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Remember()->isChecked(); }, 2000));
    // A label takes no focus itself: its access key hands the focus to its buddy, here the spin
    // box.
    QTest::keyClick(&m_form, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), ClearSeconds());
    QTest::keyClick(&m_form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_form.result() == QDialog::Accepted; }, 2000));
    EXPECT_TRUE(m_settings.LocationTracker->Remember());
}

TEST_F(FormSettingsTest, ClipboardTimeIsShownSavedOrKeptAndBounded) {
    m_settings.ClipboardClearSeconds = 30;
    m_form.show();
    ASSERT_NE(ClearSeconds(), nullptr);
    EXPECT_EQ(ClearSeconds()->value(), 30);
    EXPECT_EQ(ClearSeconds()->minimum(), 0);
    EXPECT_EQ(ClearSeconds()->maximum(), 3600);
    // The ampersand is removed so that this check holds wherever the access key sits in the text.
    EXPECT_EQ(m_form.findChild<QLabel*>(QStringLiteral("Label_ClipboardClearSeconds"))
                  ->text()
                  .remove(QLatin1Char('&')),
              QStringLiteral("Clear the clipboard after N seconds"));
    ClearSeconds()->setValue(45);
    QTest::keyClick(&m_form, Qt::Key_Escape);
    EXPECT_EQ(m_settings.ClipboardClearSeconds, 30);

    m_form.show();
    EXPECT_EQ(ClearSeconds()->value(), 30) << "refilled from the settings";
    // The spin box limits the value to its maximum at once, so 5000 becomes 3600 before Save is
    // clicked.
    ClearSeconds()->setValue(5000);
    m_form.findChild<QPushButton*>(QStringLiteral("BB_Save"))->click();
    EXPECT_EQ(m_settings.ClipboardClearSeconds, 3600);
}

// Typed, not set: the dialog's field clamps like the main window's, its unit kept.
struct TypedSecondsCase {
    const char* name;
    const char* typed;
    // The field's text after it is left, unit included; 0 is shown as a word instead of a number.
    const char* shown;
    int saved;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case,
    // instead of dumping the struct's bytes.
    friend void PrintTo(const TypedSecondsCase& c, std::ostream* out) {
        PrintCase(out, c.name, "typed", c.typed, "shown", c.shown, "saved", c.saved);
    }
};

// Only the parameter interface is added, because TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class FormSettingsTypedSecondsTest : public FormSettingsTest,
                                     public testing::WithParamInterface<TypedSecondsCase> {};

TEST_P(FormSettingsTypedSecondsTest, TypedBeyondTheLimitIsSavedAsTheLimit) {
    const TypedSecondsCase& c = GetParam();
    // 30 differs from every expected result, so a save that wrote nothing would fail in each case.
    m_settings.ClipboardClearSeconds = 30;
    m_form.show();
    QApplication::setActiveWindow(&m_form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    ClearSeconds()->setFocus();
    // With the old text selected, the typed keys replace it instead of being inserted into it.
    ClearSeconds()->selectAll();
    QTest::keyClicks(ClearSeconds(), QLatin1String(c.typed));
    QTest::keyClick(ClearSeconds(), Qt::Key_Tab); // leaving the field
    EXPECT_EQ(ClearSeconds()->text(), QLatin1String(c.shown));
    m_form.findChild<QPushButton*>(QStringLiteral("BB_Save"))->click();
    EXPECT_EQ(m_settings.ClipboardClearSeconds, c.saved);
}

// 5000 has as many digits as the limit of 3600 and 99999 has one more, yet both must end at 3600;
// -5 ends at the lower bound, 0.
INSTANTIATE_TEST_SUITE_P(Cases, FormSettingsTypedSecondsTest,
                         testing::Values(TypedSecondsCase{"Above", "5000", "3600 s", 3600},
                                         TypedSecondsCase{"FarAbove", "99999", "3600 s", 3600},
                                         TypedSecondsCase{"Minus", "-5", "Never", 0},
                                         TypedSecondsCase{"Within", "45", "45 s", 45}),
                         CaseName);

} // namespace
