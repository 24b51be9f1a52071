// The main window's Profiles menu and its site rules field.

#include "FakeStoragePlatform.h"
#include "FormMainFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Keeps the settings folder, and with it the Profiles subfolder, inside the fixture's own folder,
// so a saved profile can be read back as a plain file. The constructor redirects the folder before
// a test first reaches the window.
class FormMainProfilesTest : public MainWindowFixture {
protected:
    FormMainProfilesTest() { UseAsSettingsFolder(m_folder.Path()); }

    // The entries of the Profiles menu after the two actions, as it shows them on opening.
    QStringList Entries() {
        // The fixed actions carry object names and the profile entries none, so the name is what
        // tells them apart. An action added to this menu without an object name would be counted
        // here as a profile.
        QStringList entries;
        for (const QAction* action : Opened("MI_Profiles")->actions()) {
            if (!action->isSeparator() && action->objectName().isEmpty()) {
                entries.append(action->text());
            }
        }
        return entries;
    }
    // Searches the menu as it was last filled, without opening it, and gives null when no entry
    // has that text. Call Entries() first after a change, as the test does before it triggers
    // "bank".
    QAction* Entry(const QString& name) {
        for (QAction* action : Find<QMenu>("MI_Profiles")->actions()) {
            if (action->text() == name) {
                return action;
            }
        }
        return nullptr;
    }
};

TEST_F(FormMainProfilesTest, SaveLoadAndDeleteFromTheProfilesMenu) {
    EXPECT_EQ(Entries(), QStringList());
    EXPECT_FALSE(Find<QAction>("ActionDeleteProfile")->isEnabled());

    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(24);
    m_dialogs.textAnswers = {QStringLiteral("bank")};
    Trigger("ActionSaveProfile");
    EXPECT_EQ(m_dialogs.askedPrompts, QStringList({QStringLiteral("Name of the profile:")}));
    // The line end is part of the search, so a value such as 240 would not pass for 24. It also
    // pins the CRLF line ends of the file.
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Profiles/bank.ini")).contains("PasswordLength=24\r\n"));
    m_dialogs.textAnswers = {std::nullopt}; // cancelled: nothing saved
    Trigger("ActionSaveProfile");
    EXPECT_EQ(Entries(), QStringList({QStringLiteral("bank")}));

    // Moves the length away from the saved 24, so that only loading the profile can bring 24 back.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(8);
    Entry(QStringLiteral("bank"))->trigger();
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 24);

    // A name with a path in it would lead out of the Profiles folder. It is refused with a
    // warning, and since that is the first box recorded, the steps before it showed none.
    m_dialogs.textAnswers = {QStringLiteral("../Settings")};
    Trigger("ActionSaveProfile");
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].Kind, QStringLiteral("warning"));
    EXPECT_TRUE(m_dialogs.boxes[0].Text.startsWith(QStringLiteral("\"../Settings\" cannot name")));

    // Deleting asks too, but by offering the existing profiles; this answer picks one of them.
    m_dialogs.textAnswers = {QStringLiteral("bank")};
    Trigger("ActionDeleteProfile");
    EXPECT_EQ(m_dialogs.offeredItems, QStringList({QStringLiteral("bank")}));
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(FormMainTest, SiteRulesAreCheckedAsTypedAndReplaceTheKindsOfCharacters) {
    auto* rules = Find<QLineEdit>("Edit_PasswordRules");
    auto* state = Find<QLabel>("Label_RulesState");
    auto* strength = Find<QLabel>("Label_Strength");
    // A child of a window that is not shown is never visible, so without this the first check
    // would prove nothing and the later one for a visible label would fail.
    Form().show();
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isEnabled());

    // The position in the message counts from 1: "minlength:" takes ten characters and the blank
    // is the eleventh, so "twelve" starts at 12.
    rules->setText(QStringLiteral("minlength: twelve"));
    EXPECT_TRUE(state->isVisible());
    EXPECT_EQ(state->text(), QStringLiteral("The password rules cannot be read at character 12 "
                                            "(\"twelve\"): a whole number of 0 or more is "
                                            "expected."));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: no password can be made"));

    // Ten characters asked for, clamped up into the rules' range; the look-alikes still
    // leave, so 23^16 passwords.
    rules->setText(QStringLiteral("minlength: 16; allowed: lower"));
    EXPECT_EQ(state->text(), QStringLiteral("Passwords of 16 characters meet these rules."));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 72 bits)"));
    // The rules decide the kinds of characters and their arrangement, so these controls have no
    // effect while rules are present.
    for (const char* replaced :
         {"CB_UseLowerLetters", "CB_UseUpperLetters", "CB_UseDigits", "CB_DoubleDigitProbability",
          "CB_UseCustomChars", "Edit_CustomChars", "CB_UseEveryClass", "CB_UseCustomFormat",
          "CB_CustomFormat"}) {
        EXPECT_FALSE(Find<QWidget>(replaced)->isEnabled()) << replaced;
    }
    // These still apply beside the rules: the length is clamped into their range, and look-alikes
    // and excluded characters are taken out of what they allow.
    for (const char* kept : {"SpinEdit_PasswordLength", "CB_NoSimilarChars", "Edit_ExcludeChars"}) {
        EXPECT_TRUE(Find<QWidget>(kept)->isEnabled()) << kept;
    }
    PressF5();
    // Five lines of exactly sixteen lower-case letters, five being the number of passwords the
    // window starts with.
    const QRegularExpression lower(QStringLiteral("^[a-z]{16}(\\n[a-z]{16}){4}$"));
    EXPECT_TRUE(lower.match(ListText()).hasMatch()) << ListText().toStdString();

    rules->clear();
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isEnabled());
    Form().close();
    EXPECT_EQ(m_settings.PasswordRules, QString());
}

TEST_F(FormMainTest, RulesStateNamesTheIgnoredCharacters) {
    auto* rules = Find<QLineEdit>("Edit_PasswordRules");
    auto* state = Find<QLabel>("Label_RulesState");
    Form().show();
    // Both non-ASCII characters are dropped and reported on a second line, while the rules stay
    // usable with the hyphen and the exclamation mark that remain. The length of ten is raised to
    // the minimum of 12.
    rules->setText(QStringLiteral("minlength: 12; allowed: [-\u00e4\u00df!]"));
    EXPECT_EQ(state->text(),
              QStringLiteral("Passwords of 12 characters meet these rules.\nThe password rules' "
                             "brackets hold characters other than printable ASCII, which are "
                             "ignored: \u00e4 \u00df"));
    rules->setText(QStringLiteral("minlength: 12; allowed: [-!]"));
    EXPECT_EQ(state->text(), QStringLiteral("Passwords of 12 characters meet these rules."));
    Form().close();
}

} // namespace
