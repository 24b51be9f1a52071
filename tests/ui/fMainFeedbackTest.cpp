// The window confirms what it did: saves and profiles in the status bar, a question
// before a profile is replaced, whether the clipboard will be cleared, and a pointer
// to "Fit to strength…" under a weak verdict.

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "FormMainFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the main window through its actions and keys, then checks the text it answers with.
// Answers to the window's own dialogs are queued in m_dialogs before an action is triggered,
// because the action asks for them while it runs; the questions asked and links opened are read
// back afterwards. Settings go into m_settings before the first Form() or Find(), so that the
// window starts from them.
const QString kFitPointer =
    QStringLiteral("For stronger passwords, try \"Fit to strength\u2026\" in the Actions menu.");

// Makes the test's own folder the settings folder, so saved profiles land where the tests can read
// them, as in Profiles/bank.ini.
class FeedbackTest : public FormMainTest {
protected:
    FeedbackTest() { UseAsSettingsFolder(m_folder.Path()); }
    // Qt keeps one temporary message at a time and returns an empty string when there is none, so
    // read this before the next action replaces it.
    QString Notice() { return Form().statusBar()->currentMessage(); }
    // Matches the whole caption, so an access key's "&" in it would prevent a match. A missing
    // entry is a non-fatal failure: the calling test goes on.
    void LoadProfileNamed(const QString& name) {
        for (QAction* entry : Opened("MI_Profiles")->actions()) {
            if (entry->text() == name) {
                entry->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << name.toStdString();
    }
};

TEST_F(FeedbackTest, SavingPasswordsNamesTheFileAndTheCount) {
    // isVisible() at the end is true only if the window itself is shown.
    Form().show();
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(7);
    PressF5();
    m_dialogs.saveFileAnswer = m_folder.FilePath(QStringLiteral("batch.txt"));
    Trigger("ActionSavePasswords");
    EXPECT_EQ(Notice(), QStringLiteral("Saved to batch.txt (passwords: 7)."));
    EXPECT_TRUE(Form().statusBar()->isVisible());
}

TEST_F(FeedbackTest, ProfilesAreConfirmedAndReplacingOneAsksFirst) {
    Form().show();
    auto* length = Find<QSpinBox>("SpinEdit_PasswordLength");
    length->setValue(24);
    m_dialogs.textAnswers = {QStringLiteral("bank")};
    Trigger("ActionSaveProfile");
    EXPECT_EQ(Notice(), QStringLiteral("Profile \"bank\" saved."));
    EXPECT_EQ(m_dialogs.askedQuestions, QStringList()) << "a new name is not asked about";

    length->setValue(12);
    m_dialogs.textAnswers = {QStringLiteral("bank")};
    m_dialogs.yesNoAnswers = {false};
    Trigger("ActionSaveProfile");
    EXPECT_EQ(
        m_dialogs.askedQuestions,
        QStringList({QStringLiteral("A profile named \"bank\" exists already. Replace it?")}));
    // The line end closes the number: without it, 24 would also match 240.
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Profiles/bank.ini")).contains("PasswordLength=24\r\n"))
        << "no: the old profile stays";

    m_dialogs.textAnswers = {QStringLiteral("bank")};
    m_dialogs.yesNoAnswers = {true};
    Trigger("ActionSaveProfile");
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Profiles/bank.ini")).contains("PasswordLength=12\r\n"));

    // Moves the box away from the saved 12; otherwise the check would pass even if nothing were
    // loaded.
    length->setValue(8);
    LoadProfileNamed(QStringLiteral("bank"));
    EXPECT_EQ(length->value(), 12);
    EXPECT_EQ(Notice(), QStringLiteral("Profile \"bank\" loaded."));
}

TEST_F(FeedbackTest, ACopyWithoutClearingSaysSo) {
    m_settings.ClipboardClearSeconds = 0;
    Form().show();
    PressF5();
    auto* list = Find<QPlainTextEdit>("Memo_Passwords");
    list->setFocus();
    // Copying takes the selection, so without this there would be nothing to copy.
    list->selectAll();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Notice(),
              QStringLiteral("Copied. The clipboard is not cleared: Settings sets a time."));
}

struct VerdictCase {
    const char* name;
    int length;
    bool pointer;
    friend void PrintTo(const VerdictCase& c, std::ostream* out) {
        PrintCase(out, c.name, "length", c.length, "pointer", c.pointer);
    }
};

class FitPointerTest : public FormMainTest, public testing::WithParamInterface<VerdictCase> {};

TEST_P(FitPointerTest, WeakAndPoorPointToFitToStrength) {
    // The window already starts at length 10, so for WeakDefault this changes nothing and the
    // pointer must be there from the start.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(GetParam().length);
    EXPECT_EQ(Find<QLabel>("Label_Hints")->text(), GetParam().pointer ? kFitPointer : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, FitPointerTest,
                         testing::Values(VerdictCase{"Poor", 5, true},
                                         VerdictCase{"WeakDefault", 10, true},
                                         VerdictCase{"Good", 16, false},
                                         VerdictCase{"Excellent", 30, false}),
                         CaseName);

TEST_F(FormMainTest, AboutOpensWithTheFocusOnClose) {
    Form().show();
    Trigger("ActionAbout");
    auto* about = Find<QDialog>("TFormAbout");
    ASSERT_NE(about, nullptr);
    // focusWidget() answers for the active window only, so the box must be active before its focus
    // can be checked.
    QApplication::setActiveWindow(about);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(about->isVisible()) << "Enter closes the box";
    EXPECT_EQ(m_dialogs.openedUrls, QStringList()) << "no mail program";
}

} // namespace
