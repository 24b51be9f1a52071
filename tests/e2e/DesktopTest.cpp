// The built program on a real X server (Xvfb): keys sent to its window, and the
// clipboard read back by another program after the run has ended.

#include "ProgramCopy.h"
#include "TempFolder.h"
#include "X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class DesktopTest : public testing::Test {
protected:
    // The bare server: without a window manager a click gives a window the keyboard,
    // and a window's placement is exactly what the program sets.
    static void SetUpTestSuite() {
        s_desktop = std::make_unique<X11Desktop>(X11Desktop::WindowManager::None);
    }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << "Xvfb did not start";
        m_program = CopyProgramInto(m_folder);
        ASSERT_FALSE(m_program.isEmpty());
    }

    QProcessEnvironment Environment() const { return s_desktop->Environment(); }
    QByteArray Tool(const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}) const {
        return s_desktop->Tool(program, arguments, input);
    }

    // The ids of the visible windows named "Brindle", once there are as many as expected.
    QList<QByteArray> VisibleWindows(qsizetype expected) const {
        QList<QByteArray> windows;
        for (int attempt = 0; attempt < 50 && windows.size() < expected; ++attempt) {
            QThread::msleep(100);
            windows = Tool(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QStringLiteral("^Brindle$")})
                          .split('\n');
            windows.removeAll(QByteArray());
        }
        return windows;
    }

    static std::unique_ptr<X11Desktop> s_desktop;
    TempFolder m_folder;
    QString m_program;
};

std::unique_ptr<X11Desktop> DesktopTest::s_desktop;

TEST_F(DesktopTest, F5InTheWindowThenCloseRecordsThePlacement) {
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, QStringList{});
    const QByteArray window =
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
              QStringLiteral("--name"), QStringLiteral("^Brindle$")})
            .split('\n')
            .value(0);
    ASSERT_FALSE(window.isEmpty());
    // Without a window manager a click gives the window the keyboard.
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window),
          QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("click"),
          QStringLiteral("1")});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F5")});
    QThread::msleep(300);
    // The list now holds the batch: copy it out the way a user would.
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QThread::msleep(300);
    const QByteArray copied =
        Tool(QStringLiteral("xclip"),
             {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    const QRegularExpression fivePasswords(
        QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\n){4}[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));
    EXPECT_TRUE(fivePasswords.match(QString::fromLatin1(copied)).hasMatch())
        << copied.toStdString();
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitCode(), 0);
    const QByteArray settings = m_folder.Read(QStringLiteral("Settings.ini"));
    const QRegularExpression placement(
        QStringLiteral("\\r\\n\\[Location\\]\\r\\nMain=0,\\d+,\\d+,600,389,0\\r\\n$"));
    EXPECT_TRUE(placement.match(QString::fromLatin1(settings)).hasMatch())
        << settings.toStdString();
}

// The language is chosen at start-up in the executable and the window comes from the
// library it loads: both must see the one catalogue.
TEST_F(DesktopTest, LanguageChosenAtStartReachesTheWindowsMessages) {
    m_folder.Write(QStringLiteral("Settings.ini"),
                   "[General]\r\nUseLowerLetters=0\r\nUseUpperLetters=0\r\nUseDigits=0\r\n");
    const QDir builtLanguages(
        QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).dir().filePath(QStringLiteral("Languages")));
    QDir(m_folder.Path()).mkdir(QStringLiteral("Languages"));
    ASSERT_TRUE(QFile::copy(builtLanguages.filePath(QStringLiteral("Brindle.de.po")),
                            m_folder.FilePath(QStringLiteral("Languages/Brindle.de.po"))));
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, {QStringLiteral("--LANG=de")});
    const QList<QByteArray> windows = VisibleWindows(1);
    ASSERT_EQ(windows.size(), 1);
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(windows[0]),
          QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("click"),
          QStringLiteral("1")});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F5")});
    const QList<QByteArray> withBox = VisibleWindows(2);
    ASSERT_EQ(withBox.size(), 2);
    const QByteArray box = withBox[0] == windows[0] ? withBox[1] : withBox[0];
    // The warning box: its text is selectable, and a triple click selects it into the
    // primary selection (again while a loaded machine is still drawing the box).
    QByteArray copied;
    for (int attempt = 0; attempt < 10 && !copied.contains("Mit den"); ++attempt) {
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(box),
              QStringLiteral("120"), QStringLiteral("25"), QStringLiteral("click"),
              QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("1")});
        QThread::msleep(300);
        copied = Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("primary")});
    }
    EXPECT_TRUE(copied.contains("Mit den gew\xC3\xA4hlten Einstellungen stehen keine Zeichen"))
        << copied.toStdString();
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    QThread::msleep(200);
    // Without a window manager the keyboard goes back to the window with a click.
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(windows[0]),
          QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("click"),
          QStringLiteral("1")});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(brindle.waitForFinished(20000));
}

TEST_F(DesktopTest, ClipboardKeepsTheBatchAfterTheRunAndMarksItSecret) {
    m_folder.Write(
        QStringLiteral("Settings.ini"),
        "[General]\r\nPasswordLength=3\r\nNumberOfPasswords=2\r\nUseLowerLetters=0\r\n"
        "UseUpperLetters=0\r\nUseDigits=0\r\nCustomChars=\xC3\xA9\r\nUseCustomChars=1\r\n");
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, {QStringLiteral("--clipboard")});
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitCode(), 0) << brindle.readAllStandardError().toStdString();

    const QStringList clipboard{QStringLiteral("-o"), QStringLiteral("-selection"),
                                QStringLiteral("clipboard")};
    EXPECT_EQ(Tool(QStringLiteral("xclip"), clipboard),
              QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9\r\n\xC3\xA9\xC3\xA9\xC3\xA9"));
    EXPECT_TRUE(Tool(QStringLiteral("xclip"),
                     clipboard + QStringList{QStringLiteral("-t"), QStringLiteral("TARGETS")})
                    .contains("x-kde-passwordManagerHint"));
    // The helper got the batch through a pipe: its command line holds no password.
    const QByteArray helper =
        Tool(QStringLiteral("pgrep"),
             {QStringLiteral("-af"), m_program + QStringLiteral(" --serve-clipboard")});
    EXPECT_TRUE(helper.contains("--serve-clipboard")) << helper.toStdString();
    EXPECT_FALSE(helper.contains("\xC3\xA9")) << helper.toStdString();

    // Another program takes the clipboard: the helper serving the batch goes away.
    Tool(QStringLiteral("xclip"),
         {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
          QStringLiteral("-loops"), QStringLiteral("1")},
         "other");
    QThread::msleep(300);
    EXPECT_EQ(Tool(QStringLiteral("pgrep"),
                   {QStringLiteral("-f"), m_program + QStringLiteral(" --serve-clipboard")}),
              QByteArray());
}

TEST_F(DesktopTest, ParallelClipboardRunsLeaveOneHelperServingABatch) {
    const auto helpers = [this] {
        return Tool(QStringLiteral("pgrep"),
                    {QStringLiteral("-f"), m_program + QStringLiteral(" --serve-clipboard")})
            .count('\n');
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int run = 0; run < 4; ++run) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->setProcessEnvironment(Environment());
            runs.back()->setWorkingDirectory(m_folder.Path());
            runs.back()->start(m_program, {QStringLiteral("--clipboard")});
        }
        for (const auto& run : runs) {
            EXPECT_TRUE(run->waitForFinished(20000));
        }
    }
    // A helper that lost the clipboard notices within a second.
    QThread::msleep(2500);
    EXPECT_EQ(helpers(), 1);
    const QRegularExpression batch(QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r\\n){4}"
                                                  "[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));
    const QByteArray served =
        Tool(QStringLiteral("xclip"),
             {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    EXPECT_TRUE(batch.match(QString::fromLatin1(served)).hasMatch()) << served.toStdString();

    Tool(QStringLiteral("xclip"),
         {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
          QStringLiteral("-loops"), QStringLiteral("1")},
         "other");
    QThread::msleep(500);
    EXPECT_EQ(helpers(), 0);
}

TEST_F(DesktopTest, ClipboardIsClearedAfterTheTimeAskedFor) {
    const QStringList clipboard{QStringLiteral("-o"), QStringLiteral("-selection"),
                                QStringLiteral("clipboard")};
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, {QStringLiteral("--clipboard"), QStringLiteral("--clear-after=1")});
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitCode(), 0) << brindle.readAllStandardError().toStdString();
    EXPECT_EQ(Tool(QStringLiteral("xclip"), clipboard).count('\n'), 4) << "the batch is there";
    QThread::msleep(2000);
    EXPECT_EQ(Tool(QStringLiteral("xclip"), clipboard), QByteArray());
    EXPECT_EQ(Tool(QStringLiteral("pgrep"),
                   {QStringLiteral("-f"), m_program + QStringLiteral(" --serve-clipboard")}),
              QByteArray())
        << "the helper's work is done";
}

TEST_F(DesktopTest, TheWindowClearsWhatItsListGaveTheClipboard) {
    m_folder.Write(QStringLiteral("Settings.ini"), "[General]\r\nClipboardClearSeconds=1\r\n");
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, QStringList{});
    const QList<QByteArray> windows = VisibleWindows(1);
    ASSERT_EQ(windows.size(), 1);
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(windows[0]),
          QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("click"),
          QStringLiteral("1")});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F5")});
    QThread::msleep(300);
    Tool(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QThread::msleep(300);
    const QStringList clipboard{QStringLiteral("-o"), QStringLiteral("-selection"),
                                QStringLiteral("clipboard")};
    EXPECT_EQ(Tool(QStringLiteral("xclip"), clipboard).count('\n'), 4) << "the list's batch";
    QThread::msleep(1700);
    EXPECT_EQ(Tool(QStringLiteral("xclip"), clipboard), QByteArray());
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(brindle.waitForFinished(20000));
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Settings.ini")).contains("\r\nClipboardClearSeconds=1\r\n"));
}

TEST_F(DesktopTest, ClearingLeavesAForeignTextAlone) {
    QProcess brindle;
    brindle.setProcessEnvironment(Environment());
    brindle.setWorkingDirectory(m_folder.Path());
    brindle.start(m_program, {QStringLiteral("--clipboard"), QStringLiteral("--clear-after"),
                              QStringLiteral("1")});
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitCode(), 0) << brindle.readAllStandardError().toStdString();
    // Copied in between by another program, which serves it for one paste.
    Tool(QStringLiteral("xclip"),
         {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
          QStringLiteral("-loops"), QStringLiteral("1")},
         "foreign");
    QThread::msleep(2000);
    EXPECT_EQ(Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                             QStringLiteral("clipboard")}),
              QByteArray("foreign"));
}

// The helper holds none of the caller's descriptors: a pipe behind one of them ends
// with the run, not with the helper.
TEST_F(DesktopTest, ClipboardRunDoesNotHoldTheCallersPipes) {
    QProcess shell;
    shell.setProcessEnvironment(Environment());
    shell.setWorkingDirectory(m_folder.Path());
    shell.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("'%1' --clipboard 3>&1 | cat").arg(m_program)});
    EXPECT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.exitCode(), 0);
    Tool(QStringLiteral("xclip"),
         {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
          QStringLiteral("-loops"), QStringLiteral("1")},
         "other");
}

} // namespace
