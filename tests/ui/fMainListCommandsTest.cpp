#include "MainWindowFixture.h"
#include "command/uConfig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Box = RecordingDialogService::Box;

class ListCommandsTest : public MainWindowFixture {
protected:
    // Random case: upper, lower, lower.
    ScriptedRandom& m_source = Script(ScriptedRandom::Draws({{0, 2}, {1, 2}, {1, 2}}));
};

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
    List()->setPlainText(QString::fromUtf8("\xC3\xA4"
                                           "b\n\xD0\xB6-1\n"));
    Trigger("ActionUpperCase");
    EXPECT_EQ(List()->toPlainText(), QString::fromUtf8("\xC3\x84"
                                                       "B\n\xD0\x96-1\n"));
    Trigger("ActionLowerCase");
    EXPECT_EQ(List()->toPlainText(), QString::fromUtf8("\xC3\xA4"
                                                       "b\n\xD0\xB6-1\n"));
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
    List()->clear();
    Trigger("ActionSavePasswords");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray()) << "replaced without asking";
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

TEST_F(ListCommandsTest, CancelledSaveWritesNothingAndAFailureIsNamed) {
    List()->setPlainText(QStringLiteral("secret"));
    Trigger("ActionSavePasswords"); // the answer is empty: cancelled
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
    Form().show();
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    auto* selectAll = Find<QAction>("ActionSelectAll");
    const auto focus = [](QWidget* widget) {
        widget->setFocus();
        QApplication::processEvents();
    };
    focus(Find<QComboBox>("ComboBox_WordCase"));
    EXPECT_FALSE(selectAll->isEnabled());
    focus(Find<QCheckBox>("CB_UseDigits"));
    EXPECT_FALSE(selectAll->isEnabled());
    focus(Find<QSpinBox>("SpinEdit_PasswordLength"));
    EXPECT_TRUE(selectAll->isEnabled());
    List()->setPlainText(QStringLiteral("a\nb"));
    focus(List());
    ASSERT_TRUE(selectAll->isEnabled());
    selectAll->trigger();
    EXPECT_EQ(List()->textCursor().selectedText(), QStringLiteral("a\u2029b"));
}

TEST_F(ListCommandsTest, WordListPickerPutsTheChosenFileIntoTheField) {
    m_dialogs.openFileAnswer = m_folder.FilePath(QStringLiteral("my lists/big list.txt"));
    Find<QToolButton>("SpeedButton_SelectWordListFile")->click();
    EXPECT_EQ(Find<QComboBox>("ComboBox_WordListName")->currentText(), m_dialogs.openFileAnswer);
}

TEST_F(ListCommandsTest, HelpItemsOpenTheirTargets) {
    Trigger("ActionWebsite");
    Trigger("ActionForum");
    EXPECT_EQ(m_dialogs.openedUrls, (QStringList{GetWebsiteUrl(), GetForumUrl()}));
    EXPECT_TRUE(m_dialogs.openedUrls.at(1).endsWith(QStringLiteral("/forum/")));
    m_dialogs.openUrlSucceeds = false;
    Trigger("ActionVersionHistory");
    Find<QAction>("MI_CommandLineHelp")->trigger();
    EXPECT_EQ(m_dialogs.boxes,
              (QList<Box>{{QStringLiteral("warning"),
                           QStringLiteral("Could not open the following file:\r\n\r\nHistory.txt")},
                          {QStringLiteral("information"), GetCommandLineHelp()}}));
}

} // namespace
