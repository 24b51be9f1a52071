/*
 * Drives the main window through its controls and actions and checks what comes out: generated
 * lines, stored settings, dialog boxes, clipboard, captions and layout. The window is built when a
 * test first reaches it, so stored settings, a translation or a layout direction must be in place
 * before the first Form() or Find(). From then on values flow from the controls into a batch on F5
 * and back into m_settings on closing. m_dialogs answers prompts and records boxes in order. The
 * word list folder, translation, layout direction and clipboard are shared by the whole process,
 * so tests that change them put them back.
 */
#include "ui/windows/fMain.h"

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "MainWindowFixture.h"
#include "Polling.h"
#include "clipboard/qt/ClipboardClearer.h"
#include "command/uConfig.h"
#include "generator/PasswordStrength.h"
#include "generator/TPwdGenCase.h"
#include "i18n/uTranslationKit.h"
#include "storage/StorageLocations.h"
#include "ui/look/Contrast.h"
#include "ui/widgets/PasswordListEdit.h"
#include "ui/widgets/StrengthLabel.h"
#include "wordlists/WordLists.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Base of most tests here. It adds two known word lists to the fixture's folder: Greek, with two
// words and so one bit a word, and Blank, which exists but holds no word.
class FormMainTest : public MainWindowFixture {
protected:
    FormMainTest() {
        m_folder.Write(QStringLiteral("Greek.wordlist"), "alpha\nbeta\n");
        // A header line and a line with only a blank: the file is found and read, yet yields no
        // words. That keeps "empty" apart from "not found" in the messages.
        m_folder.Write(QStringLiteral("Blank.wordlist"), "### header only\n \n");
        SetWordListsFolder(m_folder.Path());
    }
    // The folder is process-wide, so it is reset for later tests. This runs before the base
    // fixture destroys its own members.
    ~FormMainTest() override { SetWordListsFolder(QString()); }

    // Runs the action behind the F5 shortcut directly, so it works without a shown or focused
    // window.
    void PressF5() { Trigger("ActionGenerate"); }
    // Builds the box a refusal should leave, so whole lists of boxes can be compared, their order
    // and number included.
    RecordingDialogService::Box Warning(const QString& text) {
        return {QStringLiteral("warning"), text};
    }
};

TEST_F(FormMainTest, NoCharactersIsRefusedWithOrWithoutTheFormat) {
    // Set before the first Find, so the window opens with these boxes already unticked.
    m_settings.UseLowerLetters = m_settings.UseUpperLetters = m_settings.UseDigits = false;
    // Text in the list beforehand shows that a refused batch leaves the earlier passwords alone
    // instead of clearing them.
    Find<QPlainTextEdit>("Memo_Passwords")->setPlainText(QStringLiteral("kept"));
    PressF5();
    // A format adds fixed text but no characters to draw from, so ticking it does not make the
    // request valid.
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
    // One name for each way to fail: only blanks count as no list, a full path to no file, a list
    // without words, and a bare name with no file behind it.
    for (const QString& name :
         {QStringLiteral("   "), missing, QStringLiteral("Blank"), QStringLiteral("Nope")}) {
        Find<QComboBox>("ComboBox_WordListName")->setEditText(name);
        PressF5();
    }
    // The missing path is reported as typed, while the bare name "Nope" is first completed with
    // the word lists folder and the .wordlist extension, so the user sees where it was looked for.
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
    // Three differs from the default of five, so the count must come from the control. A line end
    // after the last password would make the split give a fourth, empty part.
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(3);
    PressF5();
    EXPECT_EQ(ListText().split(QLatin1Char('\n')).size(), 3) << ListText().toStdString();
    EXPECT_FALSE(ListText().endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(FormMainTest, TheLastPasswordLosesItsTrailingBlanksOnly) {
    m_settings.UseLowerLetters = m_settings.UseUpperLetters = m_settings.UseDigits = false;
    m_settings.CustomChars = QStringLiteral("a ");
    m_settings.UseCustomChars = true;
    // The star takes the drawn characters and the two blanks after it are kept as typed, so both
    // passwords end in blanks whatever is drawn. Only that makes the difference between the first
    // and the last line certain.
    m_settings.CustomFormat = QStringLiteral("*  ");
    m_settings.UseCustomFormat = true;
    m_settings.NumberOfPasswords = 2;
    PressF5();
    const QStringList lines = ListText().split(QLatin1Char('\n'));
    // Stops here when the count is wrong, because at(1) below would then read past the end.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("  "))) << lines.at(0).toStdString();
    EXPECT_FALSE(lines.at(1).endsWith(QLatin1Char(' '))) << lines.at(1).toStdString();
}

TEST_F(FormMainTest, TextsTickAndUntickTheirBoxes) {
    auto* chars = Find<QLineEdit>("Edit_CustomChars");
    auto* useChars = Find<QCheckBox>("CB_UseCustomChars");
    // A real key press goes through the field's editing signals, as it does for a user. The box
    // follows whether the field holds text, in both directions.
    QTest::keyClick(chars, Qt::Key_X);
    EXPECT_TRUE(useChars->isChecked());
    QTest::keyClick(chars, Qt::Key_Backspace);
    EXPECT_FALSE(useChars->isChecked());
    QTest::keyClick(chars, Qt::Key_Space);
    EXPECT_TRUE(useChars->isChecked()) << "a single blank counts";

    auto* format = Find<QComboBox>("CB_CustomFormat");
    // Picking a ready-made pattern fills the text without typing and must tick the box as well.
    format->setCurrentIndex(format->findText(QStringLiteral("4-*-4")));
    EXPECT_TRUE(Find<QCheckBox>("CB_UseCustomFormat")->isChecked());
}

TEST_F(FormMainTest, StoredFlagsWinOverTheTexts) {
    // A text with its flag off. Filling the field would tick the box, as typing does, so the
    // stored flag has to be what counts when the window loads.
    m_settings.CustomChars = QStringLiteral("xyz");
    m_settings.UseCustomChars = false;
    EXPECT_EQ(Find<QLineEdit>("Edit_CustomChars")->text(), QStringLiteral("xyz"));
    EXPECT_FALSE(Find<QCheckBox>("CB_UseCustomChars")->isChecked());
}

// Three stored values and what must become of them. The saved type and case are compared with the
// settings after closing; the length is compared with both the control and the settings.
struct StoredCase {
    const char* name;
    int generatorType;
    int wordCase;
    int passwordLength;
    int savedType;
    int savedCase;
    int shownLength;
};

// Stands in the same namespace as StoredCase, where GoogleTest finds it by the argument's type.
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
    // Builds the window from the stored values and closes it at once, so whatever changes in the
    // settings comes from loading and saving alone.
    Form().close();
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), GetParam().shownLength);
    EXPECT_EQ(m_settings.GeneratorType, GetParam().savedType);
    EXPECT_EQ(m_settings.WordCase, GetParam().savedCase);
    EXPECT_EQ(m_settings.PasswordLength, GetParam().shownLength);
}

// Types 0 and 7 are not known and fall back to 1, word case 9 falls back to 0, and a length of
// 5000 is cut to 1000. WordsKept shows that valid values pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, FormMainStoredTest,
                         testing::Values(StoredCase{"TypeZero", 0, 0, 10, 1, 0, 10},
                                         StoredCase{"TypeSeven", 7, 0, 10, 1, 0, 10},
                                         StoredCase{"WordsKept", 2, 3, 10, 2, 3, 10},
                                         StoredCase{"WordCaseNine", 1, 9, 10, 1, 0, 10},
                                         StoredCase{"LengthAboveTheLimit", 1, 0, 5000, 1, 0, 1000}),
                         CaseName);

TEST_F(FormMainTest, WordCaseNineShowsNoSelection) {
    m_settings.WordCase = 9;
    // An unknown case selects nothing in the box, although closing the window stores 0 for it, as
    // the WordCaseNine row expects.
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordCase")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordCase")->itemText(4),
              QStringLiteral("Random case per word"));
}

TEST_F(FormMainTest, ClosingCopiesEveryControlIntoTheSettings) {
    // Builds the window before the changes, so everything below reaches the settings through the
    // controls and not by loading.
    Form();
    // The generator type has no control of its own: the tab in front decides it, and the second
    // one is stored as 2.
    Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(17);
    Find<QSpinBox>("SpinEdit_NumberOfPasswords")->setValue(9);
    Find<QCheckBox>("CB_UseDigits")->setChecked(false);
    Find<QLineEdit>("Edit_CustomChars")->setText(QStringLiteral(" #$ "));
    Find<QComboBox>("CB_CustomFormat")->setEditText(QStringLiteral("{4-*}"));
    Find<QComboBox>("ComboBox_WordListName")->setEditText(QStringLiteral(" Greek "));
    // More than the field allows, so it is held at 100, and 100 is what gets stored.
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
    // The test never ticks this box itself; typing the custom characters did. The same goes for
    // the format and the excluded characters.
    EXPECT_TRUE(m_settings.UseCustomChars);
    EXPECT_EQ(m_settings.CustomFormat, QStringLiteral("{4-*}"));
    EXPECT_TRUE(m_settings.UseCustomFormat);
    // The list name is stored with its blanks as typed. They are dropped only when the list is
    // looked up.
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
    // The flag contradicts the text on purpose, to show that loading the text does not tick the
    // box.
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
    // Starts from an empty field, so the first key press is a change from no text to text and the
    // backspace is the way back.
    exclude->clear();
    QTest::keyClick(exclude, Qt::Key_Q);
    EXPECT_TRUE(Find<QCheckBox>("CB_UseExcludeChars")->isChecked());
    QTest::keyClick(exclude, Qt::Key_Backspace);
    EXPECT_FALSE(Find<QCheckBox>("CB_UseExcludeChars")->isChecked());
}

TEST_F(FormMainTest, ExclusionsAndEveryClassReachTheBatchAndTheStrength) {
    auto* strength = Find<QLabel>("Label_Strength");
    // 24 upper-case letters and the digits 2 to 9 twice: 10 * (0.6 log2 40 + 0.4 log2 20) bits.
    Find<QLineEdit>("Edit_ExcludeChars")->setText(QStringLiteral("abcdefghjkmnpqrstuvwxyz"));
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 49 bits)"));
    // The text stays in the field but no longer counts, and the figure returns to that of the
    // default characters.
    Find<QCheckBox>("CB_UseExcludeChars")->setChecked(false);
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: Weak (\u2248 57 bits)"));
    Find<QCheckBox>("CB_UseExcludeChars")->setChecked(true);
    // Every ticked kind must now appear in each password. The lower letters are still ticked but
    // all excluded or look-alikes, so no password can satisfy that.
    Find<QCheckBox>("CB_UseEveryClass")->setChecked(true);
    EXPECT_EQ(strength->text(), QStringLiteral("Strength: no password can be made"))
        << "the lower letters are all excluded";
    List()->setPlainText(QStringLiteral("kept"));
    PressF5();
    // Leaves two kinds, upper-case letters and digits. A single character cannot hold both, which
    // gives the second, different refusal.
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
    // Two characters are the smallest length that fits both kinds, so each password must be one
    // letter and one digit.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(2);
    PressF5();
    for (const QString& password : ListText().split(QLatin1Char('\n'))) {
        // The two lookaheads demand a letter and a digit in either order; the final class and
        // count allow nothing else.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(?=.*[A-Z])(?=.*[2-9])[A-Z2-9]{2}$"))
                        .match(password)
                        .hasMatch())
            << password.toStdString();
    }
}

// Processes events until the condition holds, for five seconds at the most.
bool Eventually(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // processing events.
    while (!condition()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        // Timers and queued signals run only while events are processed, so a plain sleep would
        // never let the condition come true. The 20 ms limit keeps one call from running far past
        // the deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST_F(FormMainTest, CopiesFromTheListArePlainSecretTextClearedAfterTheSetTime) {
    m_settings.ClipboardClearSeconds = 3;
    auto* clearer = Form().findChild<ClipboardClearer*>();
    ASSERT_NE(clearer, nullptr);
    // The clearer counts in ticks that stand for seconds. With ticks of 20 ms, three seconds pass
    // in about 60 ms and the test does not have to wait.
    clearer->SetTick(std::chrono::milliseconds(20));
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* status = Find<QLabel>("Label_ClipboardStatus");
    auto* clearNow = Find<QAction>("ActionClearClipboard");
    EXPECT_FALSE(clearNow->isEnabled());

    List()->setPlainText(QStringLiteral("abc\ndef"));
    List()->selectAll();
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = clipboard->mimeData();
    // Exactly these two formats: a rich text version would carry fonts and colours into whatever
    // the password is pasted into.
    EXPECT_EQ(copied->formats(), QStringList({QStringLiteral("text/plain"),
                                              QStringLiteral("x-kde-passwordManagerHint")}));
    EXPECT_EQ(copied->text(), QStringLiteral("abc\ndef"));
    // The value that asks KDE's clipboard manager not to keep the text in its history.
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    EXPECT_EQ(status->text(), QStringLiteral("Clipboard clears in 3 s"));
    EXPECT_TRUE(clearNow->isEnabled());
    // Seeing 1 s on the way shows that the label counts down and does not just vanish at the end.
    EXPECT_TRUE(
        Eventually([&] { return status->text() == QStringLiteral("Clipboard clears in 1 s"); }));
    EXPECT_TRUE(Eventually([&] { return clipboard->text().isEmpty(); }));
    EXPECT_EQ(status->text(), QString());
    EXPECT_FALSE(clearNow->isEnabled());

    // A text put there since is left alone.
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    // The clearer must notice that the clipboard no longer holds its own copy. The next line waits
    // until it has stopped watching, so the text is checked after the danger has passed.
    clipboard->setText(QStringLiteral("someone else's"));
    EXPECT_TRUE(Eventually([&] { return !clearer->Watching(); }));
    EXPECT_EQ(clipboard->text(), QStringLiteral("someone else's"));

    // Cleared on demand, long before its time.
    m_settings.ClipboardClearSeconds = 3600;
    // The changed setting counts from the next copy on, without reopening the window.
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(status->text(), QStringLiteral("Clipboard clears in 3600 s"));
    clearNow->trigger();
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_FALSE(clearer->Watching());

    // Zero turns clearing off: the copy works as before but no countdown starts, and the text
    // stays.
    m_settings.ClipboardClearSeconds = 0;
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(clearer->Watching()) << "0 is never";
    EXPECT_EQ(clipboard->text(), QStringLiteral("abc\ndef"));
    // The clipboard outlives the test, so the password text is removed for those that follow.
    clipboard->clear();
}

TEST_F(FormMainTest, ADoubleClickSelectsAWholePassPhrase) {
    List()->setPlainText(QStringLiteral("alpha-beta\ngamma delta-epsilon\nzeta"));
    QTextCursor inSecond(List()->document()->findBlockByNumber(1));
    // Eight characters into the second line lies inside "delta". Ordinary word selection would
    // take only that word, so the whole line shows that blanks and hyphens no longer end the
    // selection.
    inSecond.setPosition(inSecond.position() + 8);
    const QRect second = List()->cursorRect(inSecond);
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list around it.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(List()->textCursor().selectedText(), QStringLiteral("gamma delta-epsilon"));
}

TEST_F(FormMainTest, TheListsContextMenuCopiesOnePasswordOrAll) {
    m_settings.ClipboardClearSeconds = 10;
    List()->setPlainText(QStringLiteral("first\nsecond\nthird"));
    // Puts the caret in the middle line with nothing selected, so copying one password has to go
    // by the caret's line.
    QTextCursor caret(List()->document()->findBlockByNumber(1));
    List()->setTextCursor(caret);
    const struct {
        const char* action;
        const char* copied;
    } table[]{{"ActionCopyPassword", "second"}, {"ActionCopyAllPasswords", "first\nsecond\nthird"}};
    for (const auto& row : table) {
        // A keyboard request placed at the caret, so the menu opens for the second line without a
        // mouse position to move it.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, List()->cursorRect().center(),
                                List()->mapToGlobal(List()->cursorRect().center()));
        QCoreApplication::sendEvent(List()->viewport(), &event);
        QMenu* menu = nullptr;
        // The menu belongs to no field of the window, so it is looked for among the top-level
        // widgets. Without the assertion, a menu that never opened would leave a null pointer for
        // the lines below.
        ASSERT_TRUE(Eventually([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QMenu*>(widget);
                    shown != nullptr && shown->isVisible()) {
                    menu = shown;
                }
            }
            return menu != nullptr;
        }));
        auto* action = menu->findChild<QAction*>(QLatin1String(row.action));
        ASSERT_NE(action, nullptr) << row.action;
        action->trigger();
        menu->close();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(row.copied))
            << row.action;
        EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(
                      QStringLiteral("x-kde-passwordManagerHint")),
                  QByteArray("secret"));
        EXPECT_EQ(Find<QLabel>("Label_ClipboardStatus")->text(),
                  QStringLiteral("Clipboard clears in 10 s"));
        // Waits until the popup is gone, or the next round could find this menu again instead of
        // its own.
        EXPECT_TRUE(Eventually([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(FormMainTest, PassPhrasesFromTheTypedListName) {
    m_settings.GeneratorType = gtWords;
    // The blank and the tab around the name must not keep the list from being found.
    m_settings.WordListName = QStringLiteral(" Greek\t");
    m_settings.NumberOfWords = 3;
    m_settings.WordCase = pgcUpper;
    PressF5();
    // Five lines of three words, joined by the default hyphen and in upper case. Only the two
    // words of the Greek list can match.
    const QRegularExpression phrases(
        QStringLiteral("^((ALPHA|BETA)-){2}(ALPHA|BETA)(\\n((ALPHA|BETA)-){2}(ALPHA|BETA)){4}$"));
    EXPECT_TRUE(phrases.match(ListText()).hasMatch()) << ListText().toStdString();
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->count(), 2) << "Blank and Greek are listed";
}

TEST_F(FormMainTest, StrengthShowsItsQualityInItsColour) {
    auto* strength = Find<QLabel>("Label_Strength");
    auto* length = Find<QSpinBox>("SpinEdit_PasswordLength");
    auto* words = Find<QComboBox>("ComboBox_WordListName");
    const StrengthQuality poor = StrengthQuality::Poor, weak = StrengthQuality::Weak,
                          good = StrengthQuality::Good, excellent = StrengthQuality::Excellent;
    // Each row acts on the window as the rows before it left it, so their order is part of the
    // test.
    const struct {
        std::function<void()> change;
        const char* text;
        StrengthQuality quality;
    } table[]{
        {[] {}, "Strength: Weak (\u2248 57 bits)", weak},
        {[&] { length->setValue(6); }, "Strength: Poor (\u2248 34 bits)", poor},
        {[&] { length->setValue(14); }, "Strength: Good (\u2248 80 bits)", good},
        {[&] { length->setValue(20); }, "Strength: Excellent (\u2248 114 bits)", excellent},
        {[&] {
             Find<QCheckBox>("CB_UseLowerLetters")->setChecked(false);
             Find<QCheckBox>("CB_UseUpperLetters")->setChecked(false);
             Find<QCheckBox>("CB_UseDigits")->setChecked(false);
         },
         "Strength: no password can be made", poor},
        {[&] { Find<QLineEdit>("Edit_CustomChars")->setText(QStringLiteral("x")); },
         "Strength: Poor (\u2248 0 bits)", poor},
        {[&] {
             Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
             words->setEditText(QString());
         },
         "Strength: no password can be made", poor},
        {[&] { words->setEditText(QStringLiteral("Blank")); }, "Strength: no password can be made",
         poor},
        {[&] { words->setEditText(QStringLiteral("Greek")); }, "Strength: Poor (\u2248 5 bits)",
         poor},
    };
    for (const auto& row : table) {
        row.change();
        EXPECT_EQ(strength->text(), QString::fromUtf8(row.text));
        const QColor shown = strength->palette().color(QPalette::WindowText);
        EXPECT_EQ(shown, StrengthColour(row.quality, strength->palette())) << row.text;
        // 4.5 to 1 is the lowest ratio the WCAG accepts at level AA for text of normal size.
        EXPECT_GE(ContrastRatio(shown, strength->palette().color(QPalette::Window)), 4.5)
            << row.text;
    }
}

TEST_F(FormMainTest, LabelsNameTheirFields) {
    // The captions are read from the labels and not repeated here, so rewording one needs no
    // change in this table, while a control that loses its label fails.
    const struct {
        const char* label;
        std::vector<const char*> fields; // the first is the buddy
    } table[]{
        {"Label_NumberOfPasswords", {"SpinEdit_NumberOfPasswords"}},
        {"Label_PasswordLength", {"SpinEdit_PasswordLength"}},
        {"Label_UseLowerLetters", {"CB_UseLowerLetters"}},
        {"Label_UseUpperLetters", {"CB_UseUpperLetters"}},
        {"Label_UseDigits", {"CB_UseDigits"}},
        {"Label_DoubleDigitProbability", {"CB_DoubleDigitProbability"}},
        {"Label_NoSimilarChars", {"CB_NoSimilarChars"}},
        {"Label_UseCustomChars", {"Edit_CustomChars", "CB_UseCustomChars"}},
        {"Label_UseExcludeChars", {"Edit_ExcludeChars", "CB_UseExcludeChars"}},
        {"Label_UseCustomFormat", {"CB_CustomFormat", "CB_UseCustomFormat"}},
        {"Label_NumWords", {"SpinEdit_NumWords"}},
        {"Label_WordDelimiter", {"Edit_WordDelimiter"}},
        {"Label_WordListName", {"ComboBox_WordListName"}},
        {"Label_WordCase", {"ComboBox_WordCase"}},
    };
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    for (const auto& row : table) {
        auto* label = Find<QLabel>(row.label);
        // The ampersand marks the access key and is not read aloud, so it is removed before the
        // caption is compared with the names.
        const QString caption = label->text().remove(QLatin1Char('&'));
        EXPECT_FALSE(caption.isEmpty()) << row.label;
        EXPECT_EQ(label->buddy() ? label->buddy()->objectName() : QString(),
                  QLatin1String(row.fields.front()));
        for (const char* field : row.fields) {
            auto* widget = Find<QWidget>(field);
            auto* list = qobject_cast<QComboBox*>(widget);
            // Only a box that cannot be edited takes this way, and it skips the interface check
            // below, whose answer depends on the platform.
            if (list != nullptr && !list->isEditable()) {
                // On Linux Qt names a closed list by its item and labels it through the buddy.
                EXPECT_EQ(widget->accessibleName(), caption) << field;
                continue;
            }
            EXPECT_EQ(nameOf(widget), caption) << field;
        }
    }
    EXPECT_EQ(nameOf(Find<QCheckBox>("CB_UseEveryClass")), QStringLiteral("Every selected kind:"));
    EXPECT_EQ(nameOf(Find<QCheckBox>("CheckBox_AddRandomDigitAndSymbol")),
              QStringLiteral("Add random digit and symbol"));
    EXPECT_EQ(nameOf(Find<QPushButton>("BB_Generate")), QStringLiteral("Generate passwords"));
    // The password list has no visible label, so this name is all a screen reader can announce for
    // it.
    EXPECT_EQ(nameOf(List()), QStringLiteral("Generated passwords"));
}

// The characters of a caption in the order its glyphs are drawn, left to right, when
// it is laid out in the given direction.
QString DrawnOrder(const QString& caption, const QFont& font, Qt::LayoutDirection direction) {
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    // Wide enough that the caption stays on a single line; a second line would start again at the
    // left and mix up the order.
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    // Sorted by horizontal position, so walking through it gives the characters from left to right
    // whatever order the runs come in. A multimap keeps both when two glyphs share a position.
    QMultiMap<qreal, QChar> drawn;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Maps glyph numbers back to characters. It is rebuilt for each run because the numbers
        // belong to the run's font, which can differ within a caption when a fallback font steps
        // in.
        QMap<quint32, QChar> characterOf;
        for (const QChar character : caption) {
            const QList<quint32> glyph = run.rawFont().glyphIndexesForString(QString(character));
            // Glyph 0 stands for a character the font lacks, so it is left out, as are characters
            // that do not map to exactly one glyph.
            if (glyph.size() == 1 && glyph.first() != 0) {
                characterOf.insert(glyph.first(), character);
            }
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype index = 0; index < glyphs.size(); ++index) {
            // Blanks are skipped, so the expected samples need not repeat the caption's spacing.
            if (characterOf.contains(glyphs[index]) && !characterOf[glyphs[index]].isSpace()) {
                drawn.insert(positions[index].x(), characterOf[glyphs[index]]);
            }
        }
    }
    QString text;
    for (const QChar character : std::as_const(drawn)) {
        text.append(character);
    }
    return text;
}

TEST_F(FormMainTest, SamplesAndPasswordsReadLeftToRightInARightToLeftWindow) {
    // Turns the whole application right to left and back again in its destructor, which also runs
    // when an assertion ends the test early. It has to exist before the window is first built.
    struct RightToLeft {
        RightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
        ~RightToLeft() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
        // Not copyable, because the end of a copy would switch the direction back while the
        // original is still in use.
        RightToLeft(const RightToLeft&) = delete;
        RightToLeft& operator=(const RightToLeft&) = delete;
    } const rightToLeft;
    EXPECT_EQ(Form().layoutDirection(), Qt::RightToLeft);
    const struct {
        const char* box;
        const char* drawn;
    } samples[]{
        {"CB_UseLowerLetters", "abcdef..."},    {"CB_UseUpperLetters", "ABCDEF..."},
        {"CB_UseDigits", "1234567890"},         {"CB_DoubleDigitProbability", "11223344..."},
        {"CB_NoSimilarChars", "1,i,I,l,0,o,O"}, {"CB_UseEveryClass", "\u22651"},
    };
    for (const auto& sample : samples) {
        const auto* box = Find<QCheckBox>(sample.box);
        // Mirrored like the rest of the window, only the sample's own order stays.
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft) << sample.box;
        // Takes the marker of the access key out, as it is not part of the drawn sample.
        const QString caption = box->text().remove(QLatin1Char('&'));
        EXPECT_EQ(DrawnOrder(caption, box->font(), Qt::RightToLeft),
                  QString::fromUtf8(sample.drawn))
            << sample.box;
    }
    // Passwords are mostly neutral and Latin characters; in a right-to-left list their punctuation
    // could appear at the wrong end.
    EXPECT_EQ(List()->layoutDirection(), Qt::LeftToRight);
}

TEST_F(FormMainTest, ParameterControlsExplainThemselves) {
    for (const char* name :
         {"SpinEdit_PasswordLength", "SpinEdit_NumberOfPasswords", "CB_UseLowerLetters",
          "CB_UseUpperLetters", "CB_UseDigits", "CB_DoubleDigitProbability", "CB_NoSimilarChars",
          "CB_UseCustomChars", "Edit_CustomChars", "CB_UseExcludeChars", "Edit_ExcludeChars",
          "CB_UseEveryClass", "CB_UseCustomFormat", "SpinEdit_NumWords", "Edit_WordDelimiter",
          "ComboBox_WordListName", "SpeedButton_SelectWordListFile", "ComboBox_WordCase",
          "CheckBox_AddRandomDigitAndSymbol"}) {
        EXPECT_FALSE(Find<QWidget>(name)->toolTip().isEmpty()) << name;
    }
    // States the whole text, since its examples have to agree with how patterns really work:
    // {4-4-4} has three groups of four and keeps its braces and hyphens.
    EXPECT_EQ(Find<QComboBox>("CB_CustomFormat")->toolTip(),
              QStringLiteral("A pattern for each password: a number is a group of that many "
                             "characters, * shares out the characters that are left, and every "
                             "other character, braces included, is kept as typed. Example: "
                             "{4-4-4} gives {abcd-efgh-ijkl}; 2-*-2 puts two characters at each "
                             "end and the rest between the hyphens."));
    // The hint gives the names without their extension and in alphabetical order, although the
    // fixture writes Greek first. Blank is listed too, since listing does not depend on whether a
    // file holds words.
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->lineEdit()->placeholderText(),
              QStringLiteral("Lists found: Blank, Greek"));
}

// The shipped German translation, for as long as it lives.
class GermanTranslation {
public:
    // Applies to captions built afterwards, so an object of this class must exist before the test
    // first reaches the window.
    GermanTranslation() {
        ApplyTranslationFile(QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.de.po"));
    }
    ~GermanTranslation() { ResetTranslation(); }
    // Not copyable: the end of a copy would reset the translation while the first object is still
    // alive.
    GermanTranslation(const GermanTranslation&) = delete;
    GermanTranslation& operator=(const GermanTranslation&) = delete;
};

TEST_F(FormMainTest, GermanExplainsNamesAndLeavesTheListRoom) {
    // Comes before the first Find, so the window is built in German.
    const GermanTranslation german;
    EXPECT_EQ(Find<QCheckBox>("CB_UseDigits")->toolTip(),
              QStringLiteral("Die Ziffern 0 bis 9 verwenden."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(List())->text(QAccessible::Name),
              QString::fromUtf8("Erzeugte Passw\xC3\xB6rter"));
    EXPECT_EQ(Find<QLabel>("Label_Strength")->text(),
              QString::fromUtf8("St\xC3\xA4rke: Schwach (\xE2\x89\x88 57 Bit)"));

    // The narrowest window is the hardest case, since the German captions take room from the list.
    Form().resize(Form().minimumWidth(), Form().height());
    Form().show();
    // Lets the pending layout run; the widths read before that would be the old ones.
    QCoreApplication::processEvents();
    EXPECT_GE(List()->width(), 150) << "the list keeps room beside the parameters";
    const int listWidth = List()->width();
    // The list must grow by the same 100, which means that the parameters beside it keep their
    // width.
    Form().resize(Form().width() + 100, Form().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(List()->width(), listWidth + 100) << "the list takes what the window gains";
}

// Each shipped translation (English as "en"), by the file name's language code.
struct LanguageCase {
    // Also becomes the name of the test case, so a failure shows which language it belongs to.
    std::string name;
    QString file; // empty for English
    friend void PrintTo(const LanguageCase& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

std::vector<LanguageCase> ShippedLanguages() {
    // English comes first and has no file, so the original captions go through the same checks as
    // the translations.
    std::vector<LanguageCase> languages{{"en", QString()}};
    const QDir folder(QStringLiteral(BRINDLE_LANGUAGES_FOLDER));
    // Reads the folder instead of a fixed list, so a new translation is tested as soon as its file
    // is there. The part between the first two dots is the code: "Brindle.de.po" gives "de".
    for (const QString& file : folder.entryList({QStringLiteral("Brindle.*.po")}, QDir::Files)) {
        languages.push_back(
            {file.section(QLatin1Char('.'), 1, 1).toStdString(), folder.filePath(file)});
    }
    return languages;
}

class ShippedLanguageTest : public FormMainTest, public testing::WithParamInterface<LanguageCase> {
protected:
    // The base constructor has only prepared files by now and not built the window, so the
    // translation is in place in time. An empty file name means English, where nothing is applied.
    ShippedLanguageTest() {
        if (!GetParam().file.isEmpty()) {
            ApplyTranslationFile(GetParam().file);
        }
    }
    // The translation holds for the whole process and would otherwise colour the captions of the
    // next test.
    ~ShippedLanguageTest() override { ResetTranslation(); }
};

// The visible captions below root that their control cuts: a label narrower than its
// text, a button or check box narrower than it asks to be (a label that wraps is
// left out). Counts the captions looked at.
QStringList CutCaptions(const QWidget& root, int& looked) {
    QStringList cut;
    for (const QWidget* control : root.findChildren<QWidget*>()) {
        // Controls on the tab behind are not visible and are skipped, so the caller has to bring
        // each tab to the front in turn.
        if (!control->isVisible()) {
            continue;
        }
        QString text;
        int needed = 0;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A wrapping label may be narrower than its text, and markup in rich text would be
            // measured as if it were shown, so neither can be judged by one line's width.
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                label->text().isEmpty()) {
                continue;
            }
            text = label->text().remove(QLatin1Char('&'));
            needed = label->fontMetrics().horizontalAdvance(text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                   button != nullptr && !button->text().isEmpty()) {
            // The size hint also counts the frame, the margins and the tick box, so a button is
            // compared with that and not with the width of its text alone.
            text = button->text();
            needed = button->sizeHint().width();
        } else {
            continue;
        }
        // Added to the caller's counter and never reset here, so a caller can tell a clean result
        // from a search that met no captions.
        ++looked;
        if (control->width() < needed) {
            cut.append(
                QStringLiteral("%1 (%2 of %3 px)").arg(text).arg(control->width()).arg(needed));
        }
    }
    return cut;
}

TEST_P(ShippedLanguageTest, EveryCaptionFitsTheWindowAtItsMinimumWidthAndTheDialogs) {
    Form().resize(Form().minimumWidth(), Form().height());
    Form().show();
    auto* tabs = Find<QTabWidget>("PageControl_Parameters");
    // Runs on over both tabs, which is why the total below counts the shared controls twice.
    int looked = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Lets the new tab be shown and laid out; before that its controls may still be hidden or
        // have old widths.
        QCoreApplication::processEvents();
        EXPECT_EQ(CutCaptions(*Find<QWidget>("Panel_Parameters"), looked), QStringList());
    }
    // Seventeen labels (eleven and four on the tabs, the count on both), seven check
    // boxes with a caption, the Generate button on both tabs.
    EXPECT_EQ(looked, 26);
    // A tab bar narrower than its hint would cut tab captions or show scroll buttons.
    EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());

    const struct {
        const char* action;
        const char* name;
    } dialogs[]{{"ActionSettings", "TFormSettings"}, {"ActionAbout", "TFormAbout"}};
    for (const auto& [action, name] : dialogs) {
        Trigger(action); // each dialog is made when first opened
        auto* dialog = Find<QDialog>(name);
        dialog->show();
        QCoreApplication::processEvents();
        // Starts again for each dialog, so the check that more than one caption was seen speaks
        // for this dialog alone.
        looked = 0;
        EXPECT_EQ(CutCaptions(*dialog, looked), QStringList()) << name;
        EXPECT_GT(looked, 1) << name;
        dialog->close();
    }
}

// In every language, Command Line Use keeps each command and option apart from its
// description, the option isolated left to right, and titles itself as its menu item.
TEST_P(ShippedLanguageTest, CommandLineUseKeepsEveryOptionInItsOwnRow) {
    const CommandLineUseShown shown = OpenCommandLineUse();
    // Both sides come from the translated window, so the comparison works in every language
    // without knowing the words.
    EXPECT_EQ(shown.Title, Find<QAction>("MI_CommandLineHelp")->text().remove(QLatin1Char('&')));
    // In the help text each command or option starts a line with two dashes. Counting those starts
    // gives the number of rows expected, so a new option that the window fails to split off is
    // noticed.
    EXPECT_EQ(shown.Usages.size(), HelpOfAllCommands().count(QStringLiteral("\r\n--")));
    for (const QString& usage : shown.Usages) {
        // U+2066 starts a left-to-right isolate. It keeps the dashes in front of the option's name
        // when the description around it runs from right to left.
        EXPECT_TRUE(usage.startsWith(QStringLiteral("\u2066--"))) << usage.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageTest, testing::ValuesIn(ShippedLanguages()),
                         CaseName);

struct MenuCase {
    const char* menu;
    // One string for each entry keeps captions, shortcuts, separators and their order together, so
    // a failure shows the whole menu at once.
    QStringList items; // caption, then "|" and the shortcut when it has one; "-" is a separator
};

// Prints the menu's name with its entries, because GoogleTest knows nothing of this type.
void PrintTo(const MenuCase& c, std::ostream* out) {
    PrintCase(out, c.menu, "items", c.items);
}

TEST_F(FormMainTest, MenusHoldTheirActionsCaptionsAndShortcuts) {
    // The ampersands belong to the expected text: moving an access key changes the caption and
    // fails here. The Profiles and Language menus show only their fixed entries, as there are no
    // profiles or translations in this fixture.
    const QList<MenuCase> expected{
        {"MI_File",
         {QStringLiteral("&Save passwords|Ctrl+S"), QStringLiteral("-"),
          QStringLiteral("S&ettings"), QStringLiteral("-"), QStringLiteral("&Close|Alt+F4")}},
        {"MI_Actions",
         {QStringLiteral("&Generate passwords|F5"), QStringLiteral("-"),
          QStringLiteral("&Fit to strength\u2026"), QStringLiteral("-"),
          QStringLiteral("&Check uniqueness"), QStringLiteral("Convert &to upper case|Ctrl+U"),
          QStringLiteral("Convert to &lower case|Ctrl+L"),
          QStringLiteral("Convert to &random case|Ctrl+R"), QStringLiteral("-"),
          QStringLiteral("Clear clipboard &now")}},
        {"MI_Profiles",
         {QStringLiteral("&Save as profile\u2026"), QStringLiteral("&Delete profile\u2026")}},
        {"MI_Language",
         {QStringLiteral("&Original (English)"), QStringLiteral("-"),
          QStringLiteral("&How to translate?")}},
        {"MI_Help",
         {QStringLiteral("&Website (online)"), QStringLiteral("&Forum (online)"),
          QStringLiteral("-"), QStringLiteral("&Command Line Use"), QStringLiteral("-"),
          QStringLiteral("&Version History"), QStringLiteral("&About|Shift+F1")}},
    };
    QStringList menus;
    // Joins the object name and the caption, so the order of the menus and their names are checked
    // in one comparison.
    for (const QAction* action : Form().menuBar()->actions()) {
        menus.append(action->menu()->objectName() + QLatin1Char('=') + action->text());
    }
    EXPECT_EQ(
        menus,
        (QStringList{QStringLiteral("MI_File=&File"), QStringLiteral("MI_Actions=&Actions"),
                     QStringLiteral("MI_Profiles=&Profiles"),
                     QStringLiteral("MI_Language=&Language"), QStringLiteral("MI_Help=&Help")}));
    for (const MenuCase& menu : expected) {
        QStringList items;
        // Opens the menu first, since some menus fill themselves only then.
        for (const QAction* action : Opened(menu.menu)->actions()) {
            QString item = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->shortcut().isEmpty()) {
                item += QLatin1Char('|') + action->shortcut().toString();
            }
            items.append(item);
        }
        EXPECT_EQ(items, menu.items) << testing::PrintToString(menu);
    }
    // This action appears in no menu, so the loop above cannot see it and its shortcut is checked
    // on its own.
    auto* selectAll = Find<QAction>("ActionSelectAll");
    EXPECT_EQ(selectAll->shortcut().toString(), QStringLiteral("Ctrl+A"));
    EXPECT_TRUE(selectAll->associatedObjects().size() == 1) << "in no menu, on the window only";
}

TEST_F(FormMainTest, OpensAtTheDesignedSizeAndKeepsItsMinimumHeight) {
    EXPECT_EQ(Form().size(), QSize(600, 389));
    EXPECT_EQ(Form().minimumHeight(), 389);
    // The least width depends on how wide the captions are in the font at hand, so only its bounds
    // are checked, while the height is exact.
    EXPECT_GT(Form().minimumWidth(), 0);
    EXPECT_LT(Form().minimumWidth(), 600);
    EXPECT_EQ(Find<QPushButton>("BB_Generate")->text(), QStringLiteral("&Generate passwords"));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Brindle"));
    // focusWidget() tells which child will have the focus in this window, so it can be asked
    // before the window is shown.
    EXPECT_EQ(Form().focusWidget(), Find<QPushButton>("BB_Generate")) << "focused at launch";
}

// The window icon, which the window manager reads as it frames the window, is set once
// the window has been painted, and setting it then changes no size the window was
// laid out with.
TEST_F(FormMainTest, WindowIconComesAfterTheFirstPaintAndChangesNoSize) {
    // The button's icon is there from the start; only the window's own icon comes later.
    EXPECT_FALSE(Find<QToolButton>("SpeedButton_SelectWordListFile")->icon().isNull());
    QLayout* layout = Form().centralWidget()->layout();
    // Both sizes are taken before the icon exists, to be compared once it is set.
    const QSize layoutBefore = layout->minimumSize();
    const QSize windowMinimum = Form().minimumSize();
    EXPECT_TRUE(Form().windowIcon().isNull());

    Form().show();
    // The events are processed inside the condition, because the icon is set only after a paint,
    // which needs the event loop.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !Form().windowIcon().isNull();
    }));
    EXPECT_EQ(Form().windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // Drops the sizes the layout has cached. Without this the next line would compare the old
    // value with itself, and a change caused by the icon would go unseen.
    layout->invalidate();
    EXPECT_EQ(layout->minimumSize(), layoutBefore);
    EXPECT_EQ(Form().minimumSize(), windowMinimum);
}

TEST_F(FormMainTest, AboutTwiceShowsOneWindow) {
    Form().show();
    Find<QAction>("ActionAbout")->trigger();
    // The second request must bring up the window that is already open instead of making another.
    Find<QAction>("ActionAbout")->trigger();
    int visibleAbout = 0;
    // Counts visible windows by object name; one that is merely kept hidden would not disturb the
    // user and is not counted.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        visibleAbout +=
            window->objectName() == QLatin1String("TFormAbout") && window->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visibleAbout, 1);
}

using FormMainLanguageTest = MainWindowFixture;

TEST_F(FormMainLanguageTest, PickingALanguageStoresItAndAsksForARestart) {
    m_languages.LanguageCode = QStringLiteral("AUTOMATIC");
    // The first language has names and a translator, the second only a code. That covers both the
    // full caption and the fallback to the code in brackets.
    m_languages.Items = {
        {QStringLiteral("/l/a.de.po"),
         QStringLiteral("de"),
         {},
         {},
         {},
         {},
         QStringLiteral("German"),
         QStringLiteral("Deutsch"),
         QStringLiteral("A. Translator")},
        {QStringLiteral("/l/b.xx.po"), QStringLiteral("xx"), {}, {}, {}, {}, {}, {}, {}}};
    // This call builds the window with the given languages, so the list has to be complete before
    // it.
    Form(m_languages);
    QStringList captions;
    QMap<QString, QAction*> byCaption;
    for (QAction* action : Opened("MI_Language")->actions()) {
        // Writes a check mark as " *", so the ticked entry is compared together with the captions
        // and their order.
        captions.append(action->isSeparator()
                            ? QStringLiteral("-")
                            : action->text().remove(QLatin1Char('&')) +
                                  (action->isChecked() ? QStringLiteral(" *") : QString()));
        // The key is the caption without the mark, so an entry can be found whether it is ticked
        // or not. Separators share one empty key and are not looked up.
        byCaption.insert(action->text().remove(QLatin1Char('&')), action);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Original (English)"),
                                     QStringLiteral("Autodetect *"), QStringLiteral("-"),
                                     QStringLiteral("German - Deutsch"), QStringLiteral("[xx]"),
                                     QStringLiteral("-"), QStringLiteral("How to translate?")}));

    const QString restart = QStringLiteral(
        "You have selected a different language.\r\n\r\nPlease restart the application.");
    // Cutting off the two characters of the mark gives "Autodetect". The settings do not hold this
    // code yet, so picking it stores it and asks for a restart although the entry is already
    // ticked.
    byCaption.value(QStringLiteral("Autodetect *").chopped(2))->trigger();
    EXPECT_EQ(m_settings.LanguageCode, QStringLiteral("AUTOMATIC"));
    byCaption.value(QStringLiteral("Autodetect"))->trigger(); // already stored: nothing
    byCaption.value(QStringLiteral("German - Deutsch"))->trigger();
    EXPECT_EQ(m_settings.LanguageCode, QStringLiteral("de"));
    byCaption.value(QStringLiteral("[xx]"))->trigger();
    byCaption.value(QStringLiteral("How to translate?"))->trigger();
    using Box = RecordingDialogService::Box;
    // Three boxes for four picks of a language, because picking the stored one again does nothing.
    // The language is named only when a real one was picked, and the translators only when they
    // are known.
    EXPECT_EQ(
        m_dialogs.boxes,
        (QList<Box>{
            {QStringLiteral("information"), restart},
            {QStringLiteral("information"),
             restart + QStringLiteral(
                           "\r\n\r\nLanguage: German - Deutsch\r\nTranslators: A. Translator")},
            {QStringLiteral("information"), restart + QStringLiteral("\r\n\r\nLanguage: [xx]")}}));
    EXPECT_EQ(m_dialogs.openedUrls,
              QStringList{GetMaker().Website + QStringLiteral("/wiki/Localization")});
}

// A language's flag is read from its file when the menu draws it, not as the window is
// built, and shows that file's picture.
TEST_F(FormMainLanguageTest, FlagShowsItsFilesPicture) {
    const QString flag = m_folder.FilePath(QStringLiteral("de.png"));
    // One flat colour in the flag's own size, so the pixel read back cannot depend on where or how
    // the picture is scaled.
    QImage green(16, 11, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    // Without the file the colour check would fail for the wrong reason, so the test stops here.
    ASSERT_TRUE(green.save(flag, "png"));
    m_languages.LanguageCode = QStringLiteral("AUTOMATIC");
    TLanguageInfo german;
    german.Code = QStringLiteral("de");
    german.FlagFileName = flag;
    german.LanguageName = QStringLiteral("German");
    m_languages.Items = {german};
    Form(m_languages);
    QAction* row = nullptr;
    // Opens the menu, then keeps the entry with the language's name; the others leave the pointer
    // as it was.
    for (QAction* action : Opened("MI_Language")->actions()) {
        row = action->text().remove(QLatin1Char('&')) == QLatin1String("German") ? action : row;
    }
    ASSERT_NE(row, nullptr);
    // Reads a pixel in the middle, away from the edges, where scaling could blend colours.
    EXPECT_EQ(row->icon().pixmap(16, 11).toImage().pixelColor(8, 5), QColor(Qt::darkGreen));
}

TEST_F(FormMainLanguageTest, AWindowBuiltUnderATranslationShowsTranslatedCaptions) {
    // The references are written in both upper and lower case and must match all the same. The
    // texts hold no access keys, and the window adds its own to the translated words: "Erzeugen"
    // is shown as "&Erzeugen".
    m_folder.Write(
        QStringLiteral("x.de.po"),
        "#: TFORMMAIN.LABEL_USEDIGITS.CAPTION\nmsgid \"Use digits:\"\nmsgstr \"Ziffern:\"\n\n"
        "#: tformmain.actiongenerate.caption\nmsgid \"Generate passwords\"\nmsgstr \"Erzeugen\"\n\n"
        "#: TFORMMAIN.TABSHEET_WORDS.CAPTION\nmsgid \"Words\"\nmsgstr \"W\xC3\xB6rter\"\n\n"
        "#: TFORMMAIN.MI_HELP.CAPTION\nmsgid \"Help\"\nmsgstr \"Hilfe\"\n");
    // Must come before the first Find, since the captions are translated while the window is being
    // built.
    ApplyTranslationFile(m_folder.FilePath(QStringLiteral("x.de.po")));
    // Captions as the user reads them, whatever access key marks a letter.
    EXPECT_EQ(Find<QLabel>("Label_UseDigits")->text().remove(QLatin1Char('&')),
              QStringLiteral("Ziffern:"));
    EXPECT_EQ(Find<QPushButton>("BB_Generate")->text(), QStringLiteral("&Erzeugen"));
    EXPECT_EQ(Find<QTabWidget>("PageControl_Parameters")->tabText(1),
              QString::fromUtf8("&W\xC3\xB6rter"));
    EXPECT_EQ(Find<QMenu>("MI_Help")->title(), QStringLiteral("&Hilfe"));
    // This caption has no entry in the file, so it stays as it is, with its leading blank.
    EXPECT_EQ(Find<QCheckBox>("CB_UseDigits")->text().remove(QLatin1Char('&')),
              QStringLiteral(" 1234567890"));
    // This fixture does not reset the translation itself, so the test does it for those that
    // follow.
    ResetTranslation();
}

} // namespace

// Sends the settings to the fixture's folder, so that each test starts without profiles and those
// it saves do not reach the user's own.
class FormMainProfilesTest : public MainWindowFixture {
protected:
    FormMainProfilesTest() { UseAsSettingsFolder(m_folder.Path()); }

    // The entries of the Profiles menu after the two actions, as it shows them on opening.
    QStringList Entries() {
        QStringList entries;
        for (const QAction* action : Opened("MI_Profiles")->actions()) {
            // Profile entries are made from the saved files and have no object name, unlike the
            // two actions above them; separators are dropped first.
            if (!action->isSeparator() && action->objectName().isEmpty()) {
                entries.append(action->text());
            }
        }
        return entries;
    }
    // Looks at the entries the menu held when it was last opened and returns null for an unknown
    // name, so the menu has to be refreshed through Entries() before a new profile can be
    // triggered.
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
    // There is nothing to delete yet, so the action is greyed out instead of offering an empty
    // choice.
    EXPECT_FALSE(Find<QAction>("ActionDeleteProfile")->isEnabled());

    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(24);
    m_dialogs.textAnswers = {QStringLiteral("bank")};
    Trigger("ActionSaveProfile");
    EXPECT_EQ(m_dialogs.askedPrompts, QStringList({QStringLiteral("Name of the profile:")}));
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Profiles/bank.ini")).contains("PasswordLength=24\r\n"));
    m_dialogs.textAnswers = {std::nullopt}; // cancelled: nothing saved
    Trigger("ActionSaveProfile");
    // A cancelled prompt must not save under an empty name or the last one, so there is still just
    // one entry. Opening the menu here also creates the entry that is triggered below.
    EXPECT_EQ(Entries(), QStringList({QStringLiteral("bank")}));

    // With another length in the control, the return to 24 can only come from the profile.
    Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(8);
    Entry(QStringLiteral("bank"))->trigger();
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 24);

    m_dialogs.textAnswers = {QStringLiteral("../Settings")};
    Trigger("ActionSaveProfile");
    // Asserts the count before reading the first box, which would not exist if the name had been
    // accepted.
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes[0].Kind, QStringLiteral("warning"));
    EXPECT_TRUE(m_dialogs.boxes[0].Text.startsWith(QStringLiteral("\"../Settings\" cannot name")));

    m_dialogs.textAnswers = {QStringLiteral("bank")};
    Trigger("ActionDeleteProfile");
    EXPECT_EQ(m_dialogs.offeredItems, QStringList({QStringLiteral("bank")}));
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(FormMainTest, SiteRulesAreCheckedAsTypedAndReplaceTheKindsOfCharacters) {
    auto* rules = Find<QLineEdit>("Edit_PasswordRules");
    auto* state = Find<QLabel>("Label_RulesState");
    auto* strength = Find<QLabel>("Label_Strength");
    // Visibility is about to be checked, and labels inside a hidden window always report that they
    // are not visible.
    Form().show();
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isEnabled());

    // The state follows each change of the text without a press of Generate, and rules that cannot
    // be read make the strength line refuse too.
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
    // With rules present the kinds of characters come from them, so the controls that would choose
    // them are greyed out but not cleared.
    for (const char* replaced :
         {"CB_UseLowerLetters", "CB_UseUpperLetters", "CB_UseDigits", "CB_DoubleDigitProbability",
          "CB_UseCustomChars", "Edit_CustomChars", "CB_UseEveryClass", "CB_UseCustomFormat",
          "CB_CustomFormat"}) {
        EXPECT_FALSE(Find<QWidget>(replaced)->isEnabled()) << replaced;
    }
    for (const char* kept : {"SpinEdit_PasswordLength", "CB_NoSimilarChars", "Edit_ExcludeChars"}) {
        EXPECT_TRUE(Find<QWidget>(kept)->isEnabled()) << kept;
    }
    PressF5();
    // Checks the length and the alphabet over the whole list, so a single password drawn with the
    // old settings would fail it.
    const QRegularExpression lower(QStringLiteral("^[a-z]{16}(\\n[a-z]{16}){4}$"));
    EXPECT_TRUE(lower.match(ListText()).hasMatch()) << ListText().toStdString();

    // Emptying the field hands control back to the tick boxes at once and hides the line.
    rules->clear();
    EXPECT_FALSE(state->isVisible());
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isEnabled());
    // Closing stores the field as it is now; the rules typed in between must not remain in the
    // settings.
    Form().close();
    EXPECT_EQ(m_settings.PasswordRules, QString());
}

TEST_F(FormMainTest, FitToStrengthSetsTheSmallestLengthOrWordCount) {
    // Lower letters alone, without the look-alikes: 23 of them, 4.52 bits each, so 80
    // bits take 18 characters.
    Find<QCheckBox>("CB_UseUpperLetters")->setChecked(false);
    Find<QCheckBox>("CB_UseDigits")->setChecked(false);
    // 80 divided by 4.52 is 17.7, and only whole characters count, so the answer is rounded up to
    // 18.
    m_dialogs.numberAnswers = {80};
    Trigger("ActionFitToStrength");
    EXPECT_EQ(m_dialogs.askedPrompts, QStringList({QStringLiteral("Strength to reach, in bits:")}));
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 18);

    m_dialogs.numberAnswers = {std::nullopt};
    Trigger("ActionFitToStrength");
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_PasswordLength")->value(), 18) << "cancelled";

    // No permitted length comes near this figure. The user gets a box that names it, instead of a
    // length silently cut to the limit.
    m_dialogs.numberAnswers = {65536};
    Trigger("ActionFitToStrength");
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_TRUE(m_dialogs.boxes[0].Text.startsWith(
        QStringLiteral("A strength of 65536 bits cannot be reached with these parameters")));
}

TEST(ContrastTest, RatiosAreTheGuidelinesOnes) {
    // Black has luminance 0 and white 1. With the 0.05 added to both, the ratio is 1.05 to 0.05,
    // or 21.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // The orange the window once used for "Weak", on its background: too faint.
    EXPECT_NEAR(ContrastRatio(QColor(0xE0, 0x86, 0x00), QColor(0xEF, 0xEF, 0xEF)), 2.4, 0.05);
}

// Each verdict's colour reads at 4.5:1 at least on light and dark windows, and keeps
// its hue so the four stay told apart.
TEST(ContrastTest, StrengthColoursAreReadableOnLightAndDarkWindows) {
    // Two light and two dark backgrounds, with pure white and black as the extremes. A colour
    // fixed for one side would fail on the other.
    for (const QColor& background : {QColor(0xEF, 0xEF, 0xEF), QColor(Qt::white),
                                     QColor(0x2B, 0x2B, 0x2B), QColor(Qt::black)}) {
        QPalette palette;
        palette.setColor(QPalette::Window, background);
        for (const StrengthQuality quality : {StrengthQuality::Poor, StrengthQuality::Weak,
                                              StrengthQuality::Good, StrengthQuality::Excellent}) {
            const QColor colour = StrengthColour(quality, palette);
            EXPECT_GE(ContrastRatio(colour, background), 4.5)
                << background.name().toStdString() << " " << static_cast<int>(quality);
            // Black or white text would be the easy way to enough contrast, but has no hue, which
            // Qt reports as -1.
            EXPECT_NE(colour.hslHue(), -1) << "still a colour, not a grey";
        }
    }
}

TEST_F(FormMainTest, ControlsWithoutEffectAreDisabledAndEveryControlIsNamed) {
    auto* digits = Find<QCheckBox>("CB_UseDigits");
    auto* doubleWeight = Find<QCheckBox>("CB_DoubleDigitProbability");
    EXPECT_TRUE(doubleWeight->isEnabled());
    // The doubled weight concerns digits only, so its box follows the digits box both ways.
    digits->setChecked(false);
    EXPECT_FALSE(doubleWeight->isEnabled()) << "no digits to weigh";
    digits->setChecked(true);
    EXPECT_TRUE(doubleWeight->isEnabled());

    // A ticked kind that has no characters left says so where the strength shows.
    auto* hints = Find<QLabel>("Label_Hints");
    EXPECT_EQ(hints->text(), QString());
    // These are the digits that remain after 0 and 1 have gone as look-alikes, so the kind is
    // ticked but empty, and the hint says why.
    Find<QLineEdit>("Edit_ExcludeChars")->setText(QStringLiteral("23456789"));
    EXPECT_EQ(hints->text(), QStringLiteral("No digits are left: the look-alikes and the excluded "
                                            "characters removed them all."));

    // The button shows an icon and no text, so it needs a name of its own for assistive tools.
    EXPECT_EQ(Find<QWidget>("SpeedButton_SelectWordListFile")->accessibleName(),
              QStringLiteral("Choose a word list file."));
    Trigger("ActionSettings");
    const Qt::WindowFlags flags = Find<QDialog>("TFormSettings")->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "else the hints never leave Qt";
}

// Assistive tools read the strength label by its name, which follows the text: a
// change of the name is what they are told of, once for each new verdict.
TEST_F(FormMainTest, StrengthLabelNameFollowsItsText) {
    auto* strength = Find<QLabel>("Label_Strength");
    QStringList names;
    // The lengths fall on either side of a verdict, so both the word and the figure in the name
    // have to change.
    for (const int length : {30, 12}) {
        Find<QSpinBox>("SpinEdit_PasswordLength")->setValue(length);
        names.append(strength->accessibleName());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Strength: Excellent (\u2248 172 bits)"),
                                  QStringLiteral("Strength: Weak (\u2248 69 bits)")}));
    EXPECT_EQ(strength->accessibleName(), strength->text());
}

// The list shows the system's fixed-pitch font at the normal text size; Ctrl+plus,
// Ctrl+minus and Ctrl+wheel zoom it by a point, Ctrl+0 resets it, and the settings
// keep the zoom, clamped to the zoom's range when read.
TEST_F(FormMainTest, ListUsesTheFixedPitchFontAndRemembersItsZoom) {
    const double normal = QApplication::font().pointSizeF();
    // Reads the size afresh on each call, as every key press below changes it.
    const auto shown = [this] { return List()->font().pointSizeF(); };
    EXPECT_EQ(List()->font().family(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_DOUBLE_EQ(shown(), normal);

    QStringList steps;
    // Notes the change in size and the stored zoom after each step, so the settings must follow at
    // once and not only on closing.
    const auto press = [&](int key) {
        QTest::keyClick(List(), key, Qt::ControlModifier);
        steps.append(
            QStringLiteral("%1/%2").arg(shown() - normal).arg(m_settings.PasswordListZoom));
    };
    press(Qt::Key_Plus);
    // On many keyboards the plus sign shares its key with the equals sign, so this key without
    // Shift has to enlarge the text too.
    press(Qt::Key_Equal);
    press(Qt::Key_Minus);
    // 120 is one notch of an ordinary mouse wheel in Qt's units of an eighth of a degree. A
    // positive value turns away from the user and enlarges.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(List()->viewport(), &wheel);
    steps.append(QStringLiteral("%1/%2").arg(shown() - normal).arg(m_settings.PasswordListZoom));
    press(Qt::Key_0);
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("1/1"),
                           QStringLiteral("2/2"), QStringLiteral("0/0")}));

    // Far beyond the range, as a settings file edited by hand might hold. Loading the settings
    // into the controls must stop at the largest zoom.
    m_settings.PasswordListZoom = 99;
    Form().SettingsToControls();
    EXPECT_DOUBLE_EQ(shown(), normal + PasswordListEdit::kZoomRange.Max);
}
