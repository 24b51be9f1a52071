/*
 * Drives the main window's list commands by triggering their actions and reading back the list,
 * the written files and the message boxes. Most tests put text straight into the list instead of
 * generating it, then trigger an action through the fixture. A recording dialog service stands in
 * for the user: a test sets its answers before triggering, and it collects boxes, opened addresses
 * and starting paths in order, so one comparison covers several steps. Table-driven suites cover
 * undo after case conversion and how a duplicate is selected and shown. The last suite calls the
 * start folder function directly, with no window.
 */
#include "CaseTables.h"
#include "MainWindowFixture.h"
#include "command/uConfig.h"
#include "storage/StorageLocations.h"
#include "ui/platform/SaveStartFolder.h"
#include "wordlists/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Box = RecordingDialogService::Box;

// The script holds exactly three draws, enough for the three letters the random case test
// converts. A test here that needs more random numbers has to extend it.
class ListCommandsTest : public MainWindowFixture {
protected:
    // Random case: upper, lower, lower.
    ScriptedRandom& m_source = Script(ScriptedRandom::Draws({{0, 2}, {1, 2}, {1, 2}}));
};

// The first check runs on an empty list and counts as finding no duplicates. In p, q, p, q both
// values repeat, but q repeats last, at the fourth line, so q is the one named. The boxes pile up
// over both triggers, so the comparison also fixes their order and number.
TEST_F(ListCommandsTest, CheckUniquenessNamesTheLastDuplicate) {
    Trigger("ActionCheckUniqueness");
    List()->setPlainText(QStringLiteral("p\nq\np\nq"));
    Trigger("ActionCheckUniqueness");
    EXPECT_EQ(m_dialogs.boxes,
              (QList<Box>{{QStringLiteral("information"),
                           QStringLiteral("No duplicated passwords have been found.")},
                          {QStringLiteral("warning"),
                           QStringLiteral("Found at least one duplicated password:\r\n\r\nq")}}));
}

TEST_F(ListCommandsTest, CaseConversionsWorkOnTheListAsEdited) {
    // The literals are split after an escape because b and B are hex digits and would be read as
    // part of it. The bytes spell a-umlaut and a Cyrillic zhe, so the conversions are held to more
    // than ASCII, and the digit, hyphen and trailing line break must come through unchanged.
    List()->setPlainText(QString::fromUtf8("\xC3\xA4"
                                           "b\n\xD0\xB6-1\n"));
    Trigger("ActionUpperCase");
    EXPECT_EQ(List()->toPlainText(), QString::fromUtf8("\xC3\x84"
                                                       "B\n\xD0\x96-1\n"));
    Trigger("ActionLowerCase");
    EXPECT_EQ(List()->toPlainText(), QString::fromUtf8("\xC3\xA4"
                                                       "b\n\xD0\xB6-1\n"));
    // Three letters use the three scripted draws: a becomes A, b stays b and C becomes c. The line
    // break takes no draw, which the count of three confirms.
    List()->setPlainText(QStringLiteral("ab\nC"));
    Trigger("ActionRandomCase");
    EXPECT_EQ(List()->toPlainText(), QStringLiteral("Ab\nc"));
    EXPECT_EQ(m_source.WordsDrawn(), 3u) << "one draw per character";
}

TEST_F(ListCommandsTest, SaveWritesTheListWithCrLfAndOwnerOnly) {
    m_dialogs.saveFileAnswer = m_folder.FilePath(QStringLiteral("out.txt"));
    List()->setPlainText(QStringLiteral("one\ntwo\nthree"));
    Trigger("ActionSavePasswords");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("one\r\ntwo\r\nthree"));
    // Saving an empty list must cut the existing file to nothing, not leave the earlier three
    // lines in it.
    List()->clear();
    Trigger("ActionSavePasswords");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray()) << "replaced without asking";
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(ListCommandsTest, CancelledSaveWritesNothingAndAFailureIsNamed) {
    List()->setPlainText(QStringLiteral("secret"));
    Trigger("ActionSavePasswords"); // the answer is empty: cancelled
    // The folder "missing" is not created, so opening the file for writing has to fail. The single
    // box counted below belongs to this attempt, which also shows that the cancelled one before it
    // reported nothing.
    const QString target = m_folder.FilePath(QStringLiteral("missing/out.txt"));
    m_dialogs.saveFileAnswer = target;
    Trigger("ActionSavePasswords");
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes.at(0).Kind, QStringLiteral("error"));
    EXPECT_TRUE(
        m_dialogs.boxes.at(0).Text.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(target)))
        << m_dialogs.boxes.at(0).Text.toStdString();
    EXPECT_EQ(List()->toPlainText(), QStringLiteral("secret"));
}

TEST_F(ListCommandsTest, SelectAllWorksOnEditFieldsOnly) {
    // Focus changes take effect only in an active window, so the window is shown and waited for
    // before any widget gets the focus.
    Form().show();
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    auto* selectAll = Find<QAction>("ActionSelectAll");
    const auto focus = [](QWidget* widget) {
        widget->setFocus();
        // Lets pending focus handling finish before the action's enabled state is read.
        QApplication::processEvents();
    };
    focus(Find<QComboBox>("ComboBox_WordCase"));
    EXPECT_FALSE(selectAll->isEnabled());
    focus(Find<QCheckBox>("CB_UseDigits"));
    EXPECT_FALSE(selectAll->isEnabled());
    // A spin box contains an edit field, so it counts as one, unlike the combo box and check box
    // before it.
    focus(Find<QSpinBox>("SpinEdit_PasswordLength"));
    EXPECT_TRUE(selectAll->isEnabled());
    List()->setPlainText(QStringLiteral("a\nb"));
    focus(List());
    // Triggering a disabled action does nothing, so the test stops here if the action is off.
    ASSERT_TRUE(selectAll->isEnabled());
    selectAll->trigger();
    // QTextCursor gives line breaks in a selection as U+2029, the paragraph separator, not as a
    // newline.
    EXPECT_EQ(List()->textCursor().selectedText(), QStringLiteral("a\u2029b"));
}

TEST_F(ListCommandsTest, WordListPickerPutsTheChosenFileIntoTheField) {
    // Spaces in both the folder and the file name check that the path reaches the field whole.
    m_dialogs.openFileAnswer = m_folder.FilePath(QStringLiteral("my lists/big list.txt"));
    Find<QToolButton>("SpeedButton_SelectWordListFile")->click();
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->currentText(), m_dialogs.openFileAnswer);
}

TEST_F(ListCommandsTest, HelpItemsOpenTheirTargets) {
    Trigger("ActionWebsite");
    Trigger("ActionForum");
    EXPECT_EQ(m_dialogs.openedUrls, (QStringList{GetWebsiteUrl(), GetForumUrl()}));
    EXPECT_TRUE(m_dialogs.openedUrls.at(1).endsWith(QStringLiteral("/forum/")));
    // From here opening fails, so the version history must raise a warning. It is the only box
    // expected, so the two online items before it must have raised none.
    m_dialogs.openUrlSucceeds = false;
    Trigger("ActionVersionHistory");
    EXPECT_EQ(
        m_dialogs.boxes,
        (QList<Box>{{QStringLiteral("warning"),
                     QStringLiteral("Could not open the following file:\r\n\r\nHistory.txt")}}));
}

// Command Line Use lists each command and option in one row, the option in the
// fixed-pitch font and isolated left to right, under the menu item's name.
TEST_F(ListCommandsTest, CommandLineUseShowsOneRowPerOption) {
    const CommandLineUseShown shown = OpenCommandLineUse();
    EXPECT_EQ(shown.Title, QStringLiteral("Command Line Use"));
    ASSERT_FALSE(shown.Usages.isEmpty());
    EXPECT_TRUE(shown.UsagesInFixedPitch);
    // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the dashes and
    // brackets in place inside right-to-left text.
    EXPECT_EQ(shown.Usages.first(), QStringLiteral("\u2066--file <filename>\u2069"));
    // In the help text each option starts a line with two dashes, so counting those line starts
    // gives the number of rows without a fixed figure that every new option would break.
    EXPECT_EQ(shown.Usages.size(), HelpOfAllCommands().count(QStringLiteral("\r\n--")));
    EXPECT_EQ(shown.Descriptions.value(0),
              QStringLiteral("generate passwords and store them in the specified file."));
    // Options named in a description or a note are isolated too.
    EXPECT_EQ(shown.Texts.filter(QStringLiteral("with \u200E--clipboard\u200E: clear")).size(), 1);
    EXPECT_EQ(shown.Texts.filter(QStringLiteral("as in \u200E--length\u200E 20.")).size(), 1);
}

struct ConversionCase {
    const char* name;
    const char* action;
    friend void PrintTo(const ConversionCase& c, std::ostream* out) {
        PrintCase(out, c.name, "action", c.action);
    }
};

// Sets up a list far larger than the window with a known caret and scroll position, so that any
// jump caused by a conversion shows up in the numbers.
class ConversionUndoTest : public MainWindowFixture,
                           public testing::WithParamInterface<ConversionCase> {
protected:
    // 300 long lines, shown in the window, the view scrolled to line 150.
    ConversionUndoTest() {
        QStringList lines;
        // Every line mixes upper and lower case, so converting either way changes something, and
        // the 200 trailing letters make it wide enough to scroll sideways.
        for (int line = 0; line < 300; ++line) {
            lines.append(QStringLiteral("Line%1-aBc").arg(line) + QString(200, QLatin1Char('q')));
        }
        m_original = lines.join(QLatin1Char('\n'));
        Form().show();
        QApplication::setActiveWindow(&Form());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        // Replacing the whole text this way also clears the undo history, so the conversion under
        // test becomes the only step that can be undone.
        List()->setPlainText(m_original);
        List()->setFocus();
        QTextCursor caret(List()->document()->findBlockByNumber(150));
        // Five characters into "Line150-aBc" is just after "Line1", a spot that is neither the
        // start nor the end of the line.
        caret.setPosition(caret.position() + 5);
        List()->setTextCursor(caret);
        List()->centerCursor();
        // Set last, because moving or centring the caret can itself scroll the view.
        List()->horizontalScrollBar()->setValue(30);
    }

    QString m_original;
};

TEST_P(ConversionUndoTest, KeepsTheCaretAndTheViewAndUndoesInOneStep) {
    const int vertical = List()->verticalScrollBar()->value();
    // Makes sure the view really has scrolled; at the top, an unchanged position would prove
    // nothing.
    ASSERT_GT(vertical, 100);
    ASSERT_EQ(List()->horizontalScrollBar()->value(), 30);
    Trigger(GetParam().action);
    const QString converted = ListText();
    EXPECT_NE(converted, m_original);
    EXPECT_EQ(converted.toLower(), m_original.toLower()) << "only the case changed";
    EXPECT_EQ(List()->textCursor().blockNumber(), 150);
    EXPECT_EQ(List()->textCursor().positionInBlock(), 5);
    EXPECT_FALSE(List()->textCursor().hasSelection());
    EXPECT_EQ(List()->verticalScrollBar()->value(), vertical);
    EXPECT_EQ(List()->horizontalScrollBar()->value(), 30);
    // Undo goes through the keyboard, as a user would do it. If the conversion were recorded line
    // by line, one Ctrl+Z would restore only part of the list and leave more steps available.
    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListText(), m_original) << "one Ctrl+Z restores the list";
    EXPECT_FALSE(List()->document()->isUndoAvailable()) << "in one step";
}

INSTANTIATE_TEST_SUITE_P(Conversions, ConversionUndoTest,
                         testing::Values(ConversionCase{"Upper", "ActionUpperCase"},
                                         ConversionCase{"Lower", "ActionLowerCase"},
                                         ConversionCase{"Random", "ActionRandomCase"}),
                         CaseName);

// The text is already upper case and digits have no case. Setting it left the undo history empty,
// so an available undo afterwards could only come from the conversion.
TEST_F(ListCommandsTest, AConversionThatChangesNothingMakesNoUndoStep) {
    List()->setPlainText(QStringLiteral("ABC\n123"));
    Trigger("ActionUpperCase");
    EXPECT_EQ(ListText(), QStringLiteral("ABC\n123"));
    EXPECT_FALSE(List()->document()->isUndoAvailable());
}

// Ten different characters repeated: a long password that differs from its neighbours.
QString LongLine(int length, QChar first) {
    QString line;
    // The index wraps after ten characters, so LongLine(12, 'A') gives ABCDEFGHIJAB. A length of
    // zero gives an empty line.
    for (int index = 0; line.size() < length; ++index) {
        line.append(QChar(first.unicode() + index % 10));
    }
    return line;
}

struct DuplicateCase {
    const char* name;
    QStringList lines;
    // Counted from zero, like the block numbers it is compared with.
    int reportedLine;
    QString shown; // in the box, after the two line breaks
    friend void PrintTo(const DuplicateCase& c, std::ostream* out) {
        PrintCase(out, c.name, "lines", c.lines.size(), "reportedLine", c.reportedLine, "shown",
                  c.shown);
    }
};

class DuplicateSelectionTest : public MainWindowFixture,
                               public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateSelectionTest, SelectsAndShowsTheReportedLine) {
    const DuplicateCase& c = GetParam();
    Form().show();
    List()->setPlainText(c.lines.join(QLatin1Char('\n')));
    Trigger("ActionCheckUniqueness");
    ASSERT_EQ(m_dialogs.boxes.size(), 1);
    EXPECT_EQ(m_dialogs.boxes.at(0),
              (Box{QStringLiteral("warning"),
                   QStringLiteral("Found at least one duplicated password:\r\n\r\n") + c.shown}));
    const QTextCursor selection = List()->textCursor();
    EXPECT_EQ(selection.selectedText(), c.lines.at(c.reportedLine));
    EXPECT_EQ(selection.blockNumber(), c.reportedLine);
    // The selection covers the whole line, yet its moving end is at column 0, so it runs backwards
    // from the line's end. With the caret at the far end of a 1000-character line the view would
    // scroll sideways, which the last check rules out.
    EXPECT_EQ(selection.positionInBlock(), 0) << "the caret at the line's start";
    EXPECT_TRUE(List()->viewport()->rect().contains(List()->cursorRect()))
        << "the reported line is in view";
    EXPECT_EQ(List()->horizontalScrollBar()->value(), 0);
}

// Gives count lines, with twin at the two positions and a numbered, distinct line everywhere else.
// Both positions must lie below count, and twin must not look like a numbered line such as pw7, or
// a second duplicate would appear.
QStringList ManyLinesWithDuplicateAt(int count, int first, int second, const QString& twin) {
    QStringList lines;
    for (int line = 0; line < count; ++line) {
        lines.append(line == first || line == second ? twin : QStringLiteral("pw%1").arg(line));
    }
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateSelectionTest,
    testing::Values(DuplicateCase{"ShortLinesTheLastOneNamed",
                                  {QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("p"),
                                   QStringLiteral("q")},
                                  3,
                                  QStringLiteral("q")},
                    DuplicateCase{"LongLineElided",
                                  {QStringLiteral("a"), LongLine(1000, QLatin1Char('0')),
                                   QStringLiteral("b"), LongLine(1000, QLatin1Char('0')),
                                   QStringLiteral("c")},
                                  3,
                                  LongLine(63, QLatin1Char('0')) + QStringLiteral("…")},
                    DuplicateCase{"SixtyFourCharactersShownWhole",
                                  {LongLine(64, QLatin1Char('A')), LongLine(64, QLatin1Char('A'))},
                                  1,
                                  LongLine(64, QLatin1Char('A'))},
                    DuplicateCase{"FarDownTheList",
                                  ManyLinesWithDuplicateAt(600, 10, 480, QStringLiteral("twin")),
                                  480, QStringLiteral("twin")}),
    CaseName);

TEST_F(ListCommandsTest, SaveDialogStartsInTheProgramFolderThenAtTheFileChosenLast) {
    const QString chosen = m_folder.FilePath(QStringLiteral("batch.txt"));
    List()->setPlainText(QStringLiteral("x"));
    m_dialogs.saveFileAnswer = chosen;
    Trigger("ActionSavePasswords");
    m_dialogs.saveFileAnswer.clear(); // cancelled: the remembered file stays
    Trigger("ActionSavePasswords");
    Trigger("ActionSavePasswords");
    // The first save starts in the program folder and remembers its file. The second is offered
    // that file and is cancelled, and the third is offered it again, so an empty answer does not
    // overwrite what was remembered.
    EXPECT_EQ(m_dialogs.askedPaths, (QStringList{GetApplicationFolder(), chosen, chosen}));
}

// The first click is offered the lists folder and the second the file just chosen, even though
// that file was not created.
TEST_F(ListCommandsTest, WordListPickerStartsInTheListsFolderThenAtTheFileChosenLast) {
    const QString missing = m_folder.FilePath(QStringLiteral("no such list.wordlist"));
    m_dialogs.openFileAnswer = missing;
    Find<QToolButton>("SpeedButton_SelectWordListFile")->click();
    Find<QToolButton>("SpeedButton_SelectWordListFile")->click();
    EXPECT_EQ(m_dialogs.askedPaths, (QStringList{GetWordListsFolder(), missing}));
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->currentText(), missing)
        << "a file that does not exist is taken as typed";
}

struct StartFolderCase {
    const char* name;
    bool programFolderExists;
    const char* documents;
    // A keyword and not a path, because the temporary folder and the home folder are known only
    // when the test runs.
    const char* expected; // "program", "documents" or "home"
    friend void PrintTo(const StartFolderCase& c, std::ostream* out) {
        PrintCase(out, c.name, "programFolderExists", c.programFolderExists, "documents",
                  c.documents, "expected", c.expected);
    }
};

class SaveStartFolderTest : public testing::TestWithParam<StartFolderCase> {};

TEST_P(SaveStartFolderTest, ProgramFolderOnlyWhenWritable) {
    const StartFolderCase& c = GetParam();
    // Lives until the end of the test, so the folder still exists when the function under test
    // looks at it.
    TempFolder folder;
    // Root may write anywhere, so the unwritable folder is one that does not exist.
    const QString program =
        c.programFolderExists ? folder.Path() : folder.FilePath(QStringLiteral("gone/"));
    const QString documents = QLatin1String(c.documents);
    // Turns the keyword into a path; anything other than "program" or "documents" means the home
    // folder.
    const QString expected = QLatin1String(c.expected) == QLatin1String("program") ? program
                             : QLatin1String(c.expected) == QLatin1String("documents")
                                 ? documents
                                 : QDir::homePath();
    EXPECT_EQ(SaveStartFolder(program, documents), expected);
}

// The rows follow the order of preference: the program folder if it can be written to, then the
// documents folder, then home when there is no documents folder. The documents path is expected
// back exactly as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStartFolderTest,
    testing::Values(StartFolderCase{"Writable", true, "/docs/", "program"},
                    StartFolderCase{"NotWritable", false, "/docs/", "documents"},
                    StartFolderCase{"NotWritableNoDocuments", false, "", "home"}),
    CaseName);

} // namespace
