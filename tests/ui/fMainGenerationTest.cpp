// The main window making a batch (refusals, counts, pass phrases) and carrying its
// controls to and from the stored settings.

#include "CaseTables.h"
#include "FormMainFixture.h"
#include "generator/TPwdGenCase.h"
#include "parameters/PasswordParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Asks the main window for batches with F5 and reads the outcome from the password list and from
// the message boxes m_dialogs recorded. Values placed in m_settings before the first Form() or
// Find() reach the controls when the window is built; from then on the tests change the controls,
// and Form().close() carries them back to m_settings. The refusal tests compare the whole list of
// boxes, so a missing or extra message fails too, and they check that the password list was left
// alone.
TEST_F(FormMainTest, NoCharactersIsRefusedWithOrWithoutTheFormat) {
    m_settings.UseLowerLetters = m_settings.UseUpperLetters = m_settings.UseDigits = false;
    // A marker: a refused request must not clear or replace what the list already shows.
    Find<QPlainTextEdit>("Memo_Passwords")->setPlainText(QStringLiteral("kept"));
    PressF5();
    Find<QCheckBox>("CB_UseCustomFormat")->setChecked(true);
    PressF5();
    Find<QCheckBox>("CB_UseCustomChars")->setChecked(true); // ticked, but no text
    PressF5();
    const auto refusal = Warning(QStringLiteral(
        "Selected parameters do not allow any characters to be used for generation of passwords."));
    EXPECT_EQ(m_dialogs.boxes, (QList<RecordingDialogService::Box>{refusal, refusal, refusal}));
    EXPECT_EQ(ListText(), QStringLiteral("kept"));
}

TEST_F(FormMainTest, WordListProblemsAreExplained) {
    m_settings.GeneratorType = gtWords;
    const QString missing = m_folder.FilePath(QStringLiteral("missing.wordlist"));
    // The four names take different paths: blanks count as no choice, a full path is reported as
    // typed, Blank is found but holds no words, and the bare name Nope is completed with the word
    // list folder and the extension.
    for (const QString& name :
         {QStringLiteral("   "), missing, QStringLiteral("Blank"), QStringLiteral("Nope")}) {
        Find<QComboBox>("ComboBox_WordListName")->setEditText(name);
        PressF5();
    }
    EXPECT_EQ(m_dialogs.boxes,
              (QList<RecordingDialogService::Box>{
                  Warning(QStringLiteral("No word list selected.")),
                  Warning(QStringLiteral("Word list file not found: ") + missing),
                  Warning(QStringLiteral("Word list is empty.")),
                  Warning(QStringLiteral("Word list file not found: ") + GetWordListsFolder() +
                          QStringLiteral("Nope.wordlist"))}));
    EXPECT_EQ(ListText(), QString());
}

TEST_F(FormMainTest, ExactlyTheRequestedNumberOfLines) {
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(3);
    PressF5();
    // A line break after the last password would give a fourth, empty part here.
    EXPECT_EQ(ListText().split(QLatin1Char('\n')).size(), 3) << ListText().toStdString();
    EXPECT_FALSE(ListText().endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(FormMainTest, TheLastPasswordLosesItsTrailingBlanksOnly) {
    m_settings.UseLowerLetters = m_settings.UseUpperLetters = m_settings.UseDigits = false;
    m_settings.CustomChars = QStringLiteral("a ");
    m_settings.UseCustomChars = true;
    // The star stands for the drawn characters and the two blanks after it are literal, so each
    // password is made with at least two trailing blanks. Two passwords are enough to show both
    // outcomes: the first keeps them, the last loses them.
    m_settings.CustomFormat = QStringLiteral("*  ");
    m_settings.UseCustomFormat = true;
    m_settings.NumberOfPasswords = 2;
    PressF5();
    const QStringList lines = ListText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("  "))) << lines.at(0).toStdString();
    EXPECT_FALSE(lines.at(1).endsWith(QLatin1Char(' '))) << lines.at(1).toStdString();
}

TEST_F(FormMainTest, TextsTickAndUntickTheirBoxes) {
    auto* chars = Find<QLineEdit>("Edit_CustomChars");
    auto* useChars = Find<QCheckBox>("CB_UseCustomChars");
    // Sent as a key press, so the box has to follow the edit's own change of text. Emptying the
    // text again unticks it.
    QTest::keyClick(chars, Qt::Key_X);
    EXPECT_TRUE(useChars->isChecked());
    QTest::keyClick(chars, Qt::Key_Backspace);
    EXPECT_FALSE(useChars->isChecked());
    QTest::keyClick(chars, Qt::Key_Space);
    EXPECT_TRUE(useChars->isChecked()) << "a single blank counts";

    auto* format = Find<QComboBox>("CB_CustomFormat");
    // Picking an entry from the list must tick the box just as typing does.
    format->setCurrentIndex(format->findText(QStringLiteral("4-*-4")));
    EXPECT_TRUE(Find<QCheckBox>("CB_UseCustomFormat")->isChecked());
}

TEST_F(FormMainTest, StoredFlagsWinOverTheTexts) {
    m_settings.CustomChars = QStringLiteral("xyz");
    // A text with its flag off: filling the edit while the window is built must not tick the box,
    // although typing the same text would.
    m_settings.UseCustomChars = false;
    EXPECT_EQ(Find<QLineEdit>("Edit_CustomChars")->text(), QStringLiteral("xyz"));
    EXPECT_FALSE(Find<QCheckBox>("CB_UseCustomChars")->isChecked());
}

// The first three numbers are what is stored before the window is built; savedType and savedCase
// are what closing must write back. shownLength is expected both in the spin box and in the saved
// settings.
struct StoredCase {
    const char* name;
    int generatorType;
    int wordCase;
    int passwordLength;
    int savedType;
    int savedCase;
    int shownLength;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of StoredCase; a
// failing case is then printed by its fields.
void PrintTo(const StoredCase& c, std::ostream* out) {
    PrintCase(out, c.name, "generatorType", c.generatorType, "wordCase", c.wordCase,
              "passwordLength", c.passwordLength, "savedType", c.savedType, "savedCase",
              c.savedCase, "shownLength", c.shownLength);
}

class FormMainStoredTest : public FormMainTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(FormMainStoredTest, OutOfRangeValuesAreBoundedAndSavedBack) {
    m_settings.GeneratorType = GetParam().generatorType;
    m_settings.WordCase = GetParam().wordCase;
    m_settings.PasswordLength = GetParam().passwordLength;
    // Builds the window and closes it at once, so the values go through the controls and back
    // without any user input. The controls can still be read after closing.
    Form().close();
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), GetParam().shownLength);
    EXPECT_EQ(m_settings.GeneratorType, GetParam().savedType);
    EXPECT_EQ(m_settings.WordCase, GetParam().savedCase);
    EXPECT_EQ(m_settings.PasswordLength, GetParam().shownLength);
}

// Types 0 and 7 both come back as 1, word case 9 as 0 and length 5000 as 1000, while type 2 with
// word case 3 passes unchanged. The names become part of the test names, so each must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, FormMainStoredTest,
                         testing::Values(StoredCase{"TypeZero", 0, 0, 10, 1, 0, 10},
                                         StoredCase{"TypeSeven", 7, 0, 10, 1, 0, 10},
                                         StoredCase{"WordsKept", 2, 3, 10, 2, 3, 10},
                                         StoredCase{"WordCaseNine", 1, 9, 10, 1, 0, 10},
                                         StoredCase{"LengthAboveTheLimit", 1, 0, 5000, 1, 0, 1000}),
                         CaseName);

TEST_F(FormMainTest, WordCaseNineShowsNoSelection) {
    m_settings.WordCase = 9;
    // -1 is Qt's index for no selection. Closing would still save this as 0, as WordCaseNine above
    // shows.
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordCase")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordCase")->itemText(4),
              QStringLiteral("Random case per word"));
}

TEST_F(FormMainTest, ClosingCopiesEveryControlIntoTheSettings) {
    // Built before anything is changed, so the value put into m_settings further down is one the
    // window has never read.
    Form();
    // The tabs count from 0 and the stored types from 1: tab 1 is saved as type 2.
    Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(17);
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(9);
    Find<QCheckBox>("CB_UseDigits")->setChecked(false);
    // Only the text is set; the box beside it is never touched, yet UseCustomChars must be saved
    // as true. The blanks at both ends belong to the characters and must survive.
    Find<QLineEdit>("Edit_CustomChars")->setText(QStringLiteral(" #$ "));
    Find<QComboBox>("CB_CustomFormat")->setEditText(QStringLiteral("{4-*}"));
    Find<QComboBox>("ComboBox_WordListName")->setEditText(QStringLiteral(" Greek "));
    // Above the spin box's limit, so it holds 100, and that is what closing saves.
    Find<QSpinBox>("SpinEdit_NumWords")->setValue(250);
    Find<QLineEdit>("Edit_WordDelimiter")->setText(QStringLiteral(" "));
    Find<QComboBox>("ComboBox_WordCase")->setCurrentIndex(3);
    Find<QCheckBox>("CheckBox_AddRandomDigitAndSymbol")->setChecked(true);
    Find<QCheckBox>("CB_UseEveryClass")->setChecked(true);
    Find<QLineEdit>("Edit_ExcludeChars")->setText(QStringLiteral(" 0O"));
    m_settings.ClipboardClearSeconds = 12; // the Settings dialog's, no control of this window
    Form().close();
    EXPECT_EQ(m_settings.GeneratorType, 2);
    EXPECT_EQ(m_settings.PasswordLength, 17);
    EXPECT_EQ(m_settings.NumberOfPasswords, 9);
    EXPECT_FALSE(m_settings.UseDigits);
    EXPECT_EQ(m_settings.CustomChars, QStringLiteral(" #$ "));
    EXPECT_TRUE(m_settings.UseCustomChars);
    EXPECT_EQ(m_settings.CustomFormat, QStringLiteral("{4-*}"));
    EXPECT_TRUE(m_settings.UseCustomFormat);
    // The blanks are saved as typed; they are ignored only when the list is looked up, as the pass
    // phrase test below shows.
    EXPECT_EQ(m_settings.WordListName, QStringLiteral(" Greek "));
    EXPECT_EQ(m_settings.NumberOfWords, 100);
    EXPECT_EQ(m_settings.WordDelimiter, QStringLiteral(" "));
    EXPECT_EQ(m_settings.WordCase, pwcCapitalize);
    EXPECT_TRUE(m_settings.AddRandomDigitAndSymbol);
    EXPECT_TRUE(m_settings.UseEveryClass);
    EXPECT_EQ(m_settings.ExcludeChars, QStringLiteral(" 0O"));
    EXPECT_TRUE(m_settings.UseExcludeChars);
    EXPECT_EQ(m_settings.ClipboardClearSeconds, 12);
}

TEST_F(FormMainTest, NewControlsShowTheStoredValuesAndTheirCaptions) {
    m_settings.UseEveryClass = true;
    m_settings.ExcludeChars = QStringLiteral("xyz");
    m_settings.UseExcludeChars = false;
    EXPECT_TRUE(Find<QCheckBox>("CB_UseEveryClass")->isChecked());
    // Captions as the user reads them, whatever access key marks a letter.
    EXPECT_EQ(Find<QLabel>("Label_UseEveryClass")->text().remove(QLatin1Char('&')),
              QStringLiteral("Every selected kind:"));
    EXPECT_EQ(Find<QLabel>("Label_UseExcludeChars")->text().remove(QLatin1Char('&')),
              QStringLiteral("Exclude characters:"));
    EXPECT_EQ(Find<QLineEdit>("Edit_ExcludeChars")->text(), QStringLiteral("xyz"));
    EXPECT_FALSE(Find<QCheckBox>("CB_UseExcludeChars")->isChecked()) << "the stored flag wins";
    auto* exclude = Find<QLineEdit>("Edit_ExcludeChars");
    // Starts from an empty edit, so one key makes the text non-empty and one Backspace empties it
    // again. From here on the user's edits decide the box, no longer the stored flag.
    exclude->clear();
    QTest::keyClick(exclude, Qt::Key_Q);
    EXPECT_TRUE(Find<QCheckBox>("CB_UseExcludeChars")->isChecked());
    QTest::keyClick(exclude, Qt::Key_Backspace);
    EXPECT_FALSE(Find<QCheckBox>("CB_UseExcludeChars")->isChecked());
}

TEST_F(FormMainTest, EveryClassCountSitsBesideItsBoxAndReachesTheBatch) {
    m_settings.EveryClassCount = 3;
    auto* box = Find<QCheckBox>("CB_UseEveryClass");
    auto* count = Find<QSpinBox>("SpinEdit_EveryClassCount");
    EXPECT_EQ(count->value(), 3);
    EXPECT_EQ(count->minimum(), 1);
    EXPECT_EQ(count->maximum(), 8);
    EXPECT_EQ(count->parentWidget(), box->parentWidget()) << "in the box's row";
    EXPECT_EQ(box->text().remove(QLatin1Char('&')), QStringLiteral(" \u2265"));
    EXPECT_EQ(count->toolTip(),
              QStringLiteral("How many characters of every selected kind each password holds at "
                             "least."));
    EXPECT_EQ(count->accessibleName(), count->toolTip());
    EXPECT_FALSE(count->isEnabled()) << "without the box";
    box->setChecked(true);
    EXPECT_TRUE(count->isEnabled());

    // Leaves two kinds, upper-case letters and digits. Two of each need 2 * 2 = 4 characters, one
    // more than the length of 3 set next, so the strength label must say so even before F5 is
    // pressed.
    Find<QCheckBox>("CB_UseLowerLetters")->setChecked(false);
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(3);
    count->setValue(2);
    EXPECT_EQ(Find<QLabel>("Label_Strength")->text(),
              QStringLiteral("Strength: no password can be made"));
    PressF5();
    EXPECT_EQ(m_dialogs.boxes, (QList<RecordingDialogService::Box>{Warning(QStringLiteral(
                                   "Passwords need at least 4 drawn characters to hold 2 of "
                                   "every selected kind of character, but have 3."))}));
    // Exactly the minimum: with 4 characters and 2 kinds there is no room to spare, so the loop
    // can expect exactly 2 of each instead of at least 2.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(4);
    PressF5();
    const QStringList passwords = ListText().split(QLatin1Char('\n'));
    EXPECT_EQ(passwords.size(), 5);
    for (const QString& password : passwords) {
        EXPECT_EQ(password.count(QRegularExpression(QStringLiteral("[A-Z]"))), 2)
            << password.toStdString();
        // The digits 0 and 1 are left out as look-alikes, so a password holding one would miss the
        // count.
        EXPECT_EQ(password.count(QRegularExpression(QStringLiteral("[2-9]"))), 2)
            << password.toStdString();
    }
    Form().close();
    EXPECT_TRUE(m_settings.UseEveryClass);
    // The 2 set in the window, not the 3 it was built with.
    EXPECT_EQ(m_settings.EveryClassCount, 2);
}

TEST_F(FormMainTest, ExclusionsAndEveryClassReachTheBatchAndTheStrength) {
    auto* strength = Find<QLabel>("Label_Strength");
    // 24 upper-case letters and the digits 2 to 9 twice: 10 * (0.6 log2 40 + 0.4 log2 20) bits.
    Find<QLineEdit>("Edit_ExcludeChars")->setText(QStringLiteral("abcdefghjkmnpqrstuvwxyz"));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 49 bits)"));
    // The text stays in the edit; unticking alone brings back its 23 letters. That makes 47
    // letters and 8 digits counted twice, 63 in all: 10 * (47/63 * log2 63 + 16/63 * log2 31.5) is
    // about 57 bits.
    Find<QCheckBox>("CB_UseExcludeChars")->setChecked(false);
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 57 bits)"));
    Find<QCheckBox>("CB_UseExcludeChars")->setChecked(true);
    // The text excludes every lower-case letter but i, l and o, and those go as look-alikes. The
    // kind is still selected, so it can no longer be satisfied.
    Find<QCheckBox>("CB_UseEveryClass")->setChecked(true);
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: no password can be made"))
        << "the lower letters are all excluded";
    List()->setPlainText(QStringLiteral("kept"));
    PressF5();
    // Removes the kind that had nothing left, so the next refusal has another cause: two kinds
    // remain, but a single character cannot hold both.
    Find<QCheckBox>("CB_UseLowerLetters")->setChecked(false);
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(1);
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: no password can be made"))
        << "a refused request";
    PressF5();
    EXPECT_EQ(m_dialogs.boxes,
              (QList<RecordingDialogService::Box>{
                  Warning(QStringLiteral("Passwords cannot hold every selected kind of character: "
                                         "no lower letters are left once look-alikes and "
                                         "excluded characters are removed.")),
                  Warning(QStringLiteral("Passwords need at least 2 drawn characters to hold "
                                         "every selected kind of character, but have 1."))}));
    EXPECT_EQ(ListText(), QStringLiteral("kept"));
    // The shortest length that works: one letter and one digit, in either order. The two
    // lookaheads demand one of each, and the rest of the pattern allows nothing else.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(2);
    PressF5();
    for (const QString& password : ListText().split(QLatin1Char('\n'))) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(?=.*[A-Z])(?=.*[2-9])[A-Z2-9]{2}$"))
                        .match(password)
                        .hasMatch())
            << password.toStdString();
    }
}

TEST_F(FormMainTest, PassPhrasesFromTheTypedListName) {
    m_settings.GeneratorType = gtWords;
    // The blank and the tab around the name must not stop the list from being found.
    m_settings.WordListName = QStringLiteral(" Greek\t");
    m_settings.NumberOfWords = 3;
    m_settings.WordCase = pgcUpper;
    PressF5();
    // Three words need two delimiters, hence the group repeated twice before the last word. One
    // phrase and four more after line breaks make the five that the window asks for unless told
    // otherwise.
    const QRegularExpression phrases(
        QStringLiteral("^((ALPHA|BETA)-){2}(ALPHA|BETA)(\\n((ALPHA|BETA)-){2}(ALPHA|BETA)){4}$"));
    EXPECT_TRUE(phrases.match(ListText()).hasMatch()) << ListText().toStdString();
    // Using a typed name must not add it to the choices.
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->count(), 2) << "Blank and Greek are listed";
}

} // namespace
