// The built program on a real X server (Xvfb): keys sent to its window, and the
// clipboard read back by another program after the run has ended. Every wait is for
// a condition, polled with a generous bound.

#include "Polling.h"
#include "ProgramCopy.h"
#include "TempFolder.h"
#include "X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QRegularExpression kBatchOfFive(QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r?\\n){4}"
                                                     "[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));

class DesktopTest : public testing::Test {
protected:
    // The bare server: without a window manager a click gives a window the keyboard,
    // and a window's placement is exactly what the program sets.
    static void SetUpTestSuite() {
        s_desktop = std::make_unique<X11Desktop>(X11Desktop::WindowManager::None);
    }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
        m_program = CopyProgramInto(m_folder);
        ASSERT_FALSE(m_program.isEmpty());
    }
    void TearDown() override {
        // No helper of this test outlives it: another program takes the clipboard.
        if (!Helpers().isEmpty()) {
            TakeClipboard("end of test");
            EXPECT_TRUE(WaitUntil([this] { return Helpers().isEmpty(); }));
        }
    }

    QProcessEnvironment Environment() const { return s_desktop->Environment(); }
    QByteArray Tool(const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}) const {
        return s_desktop->Tool(program, arguments, input);
    }

    // Starts the program in the test's folder.
    void Start(QProcess& brindle, const QStringList& arguments = {}) const {
        brindle.setProcessEnvironment(Environment());
        brindle.setWorkingDirectory(m_folder.Path());
        brindle.start(m_program, arguments);
    }
    // Runs a command of the program to its end; its exit code, its errors in errors.
    int RunCommand(const QStringList& arguments, QByteArray* errors = nullptr) const {
        QProcess brindle;
        Start(brindle, arguments);
        if (!brindle.waitForFinished(20000)) {
            return -1;
        }
        if (errors != nullptr) {
            *errors = brindle.readAllStandardError();
        }
        return brindle.exitCode();
    }

    // The ids of the visible windows named "Brindle", once there are as many as expected.
    QList<QByteArray> VisibleWindows(qsizetype expected) const {
        QList<QByteArray> windows;
        WaitUntil([&] {
            windows = s_desktop->VisibleWindows(QStringLiteral("Brindle"));
            return windows.size() == expected;
        });
        return windows;
    }
    // Without a window manager a click gives the window the keyboard.
    void ClickInto(const QByteArray& window) const {
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window),
              QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("click"),
              QStringLiteral("1")});
    }
    void Keys(const QStringList& keys) const {
        Tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    }

    QByteArray Clipboard() const {
        return Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
    }
    // Another program takes the clipboard and serves the text for one paste.
    void TakeClipboard(const QByteArray& text) const {
        Tool(QStringLiteral("xclip"),
             {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
              QStringLiteral("-loops"), QStringLiteral("1")},
             text);
    }
    // Copies the window's whole list as a user would, until the clipboard holds a batch.
    QByteArray CopyTheList() const {
        QByteArray copied;
        WaitUntil([&] {
            Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
            copied = Clipboard();
            return kBatchOfFive.match(QString::fromLatin1(copied)).hasMatch();
        });
        return copied;
    }
    // The process ids of the clipboard helpers of this test's program.
    QByteArray Helpers() const {
        return ProcessesRunning(m_program + QStringLiteral(" --serve-clipboard"));
    }

    static std::unique_ptr<X11Desktop> s_desktop;
    TempFolder m_folder;
    QString m_program;
};

std::unique_ptr<X11Desktop> DesktopTest::s_desktop;

TEST_F(DesktopTest, F5InTheWindowThenCloseRecordsThePlacement) {
    QProcess brindle;
    Start(brindle);
    const QList<QByteArray> windows = VisibleWindows(1);
    ASSERT_EQ(windows.size(), 1);
    ClickInto(windows[0]);
    Keys({QStringLiteral("F5")});
    // The list now holds the batch: copy it out the way a user would.
    const QByteArray copied = CopyTheList();
    EXPECT_TRUE(kBatchOfFive.match(QString::fromLatin1(copied)).hasMatch()) << copied.toStdString();
    Keys({QStringLiteral("alt+F4")});
    ASSERT_TRUE(brindle.waitForFinished(20000));
    EXPECT_EQ(brindle.exitCode(), 0);
    const QByteArray settings = m_folder.Read(QStringLiteral("Settings.ini"));
    // The first run's size: the designed 600 by 389, or the content's when larger.
    const QRegularExpression placement(
        QStringLiteral("\\r\\n\\[Location\\]\\r\\nMain=0,\\d+,\\d+,(\\d+),(\\d+),0\\r\\n$"));
    const QRegularExpressionMatch stored = placement.match(QString::fromLatin1(settings));
    ASSERT_TRUE(stored.hasMatch()) << settings.toStdString();
    EXPECT_GE(stored.captured(1).toInt(), 600);
    EXPECT_GE(stored.captured(2).toInt(), 389);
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
    Start(brindle, {QStringLiteral("--LANG=de")});
    const QList<QByteArray> windows = VisibleWindows(1);
    ASSERT_EQ(windows.size(), 1);
    ClickInto(windows[0]);
    Keys({QStringLiteral("F5")});
    const QList<QByteArray> withBox = VisibleWindows(2);
    ASSERT_EQ(withBox.size(), 2);
    const QByteArray box = withBox[0] == windows[0] ? withBox[1] : withBox[0];
    // The warning box: its text is selectable, and a triple click selects it into the
    // primary selection (again while a loaded machine is still drawing the box).
    QByteArray copied;
    WaitUntil(
        [&] {
            Tool(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(box),
                  QStringLiteral("120"), QStringLiteral("25"), QStringLiteral("click"),
                  QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("1")});
            copied =
                Tool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                               QStringLiteral("primary")});
            return copied.contains("Mit den");
        },
        20000, 200);
    EXPECT_TRUE(copied.contains("Mit den gew\xC3\xA4hlten Einstellungen stehen keine Zeichen"))
        << copied.toStdString();
    Keys({QStringLiteral("Return")});
    EXPECT_EQ(VisibleWindows(1).size(), 1) << "the box is closed";
    // Without a window manager the keyboard goes back to the window with a click.
    ClickInto(windows[0]);
    Keys({QStringLiteral("alt+F4")});
    EXPECT_TRUE(brindle.waitForFinished(20000));
}

TEST_F(DesktopTest, ClipboardKeepsTheBatchAfterTheRunAndMarksItSecret) {
    m_folder.Write(
        QStringLiteral("Settings.ini"),
        "[General]\r\nPasswordLength=3\r\nNumberOfPasswords=2\r\nUseLowerLetters=0\r\n"
        "UseUpperLetters=0\r\nUseDigits=0\r\nCustomChars=\xC3\xA9\r\nUseCustomChars=1\r\n");
    QByteArray errors;
    EXPECT_EQ(RunCommand({QStringLiteral("--clipboard")}, &errors), 0) << errors.toStdString();

    EXPECT_EQ(Clipboard(), QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9\r\n\xC3\xA9\xC3\xA9\xC3\xA9"));
    EXPECT_TRUE(Tool(QStringLiteral("xclip"),
                     {QStringLiteral("-o"), QStringLiteral("-selection"),
                      QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("TARGETS")})
                    .contains("x-kde-passwordManagerHint"));
    // The helper got the batch through a pipe: its command line holds no password.
    const QByteArray helper =
        Tool(QStringLiteral("pgrep"),
             {QStringLiteral("-af"), m_program + QStringLiteral(" --serve-clipboard")});
    EXPECT_TRUE(helper.contains("--serve-clipboard")) << helper.toStdString();
    EXPECT_FALSE(helper.contains("\xC3\xA9")) << helper.toStdString();

    // Another program takes the clipboard: the helper serving the batch goes away.
    TakeClipboard("other");
    EXPECT_TRUE(WaitUntil([this] { return Helpers().isEmpty(); }));
}

TEST_F(DesktopTest, ParallelClipboardRunsLeaveOneHelperServingABatch) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int run = 0; run < 4; ++run) {
            runs.push_back(std::make_unique<QProcess>());
            Start(*runs.back(), {QStringLiteral("--clipboard")});
        }
        for (const auto& run : runs) {
            EXPECT_TRUE(run->waitForFinished(20000));
        }
    }
    // A helper that lost the clipboard notices within a second.
    EXPECT_TRUE(WaitUntil([this] { return Helpers().count('\n') == 1; }))
        << Helpers().toStdString();
    const QByteArray served = Clipboard();
    EXPECT_TRUE(kBatchOfFive.match(QString::fromLatin1(served)).hasMatch()) << served.toStdString();

    TakeClipboard("other");
    EXPECT_TRUE(WaitUntil([this] { return Helpers().isEmpty(); }));
}

TEST_F(DesktopTest, ClipboardIsClearedAfterTheTimeAskedFor) {
    QByteArray errors;
    EXPECT_EQ(
        RunCommand({QStringLiteral("--clipboard"), QStringLiteral("--clear-after=1")}, &errors), 0)
        << errors.toStdString();
    // The helper's work is done once it has cleared the clipboard, which it then leaves.
    EXPECT_TRUE(WaitUntil([this] { return Helpers().isEmpty(); }));
    EXPECT_EQ(Clipboard(), QByteArray());
}

TEST_F(DesktopTest, TheWindowClearsWhatItsListGaveTheClipboard) {
    m_folder.Write(QStringLiteral("Settings.ini"), "[General]\r\nClipboardClearSeconds=1\r\n");
    QProcess brindle;
    Start(brindle);
    const QList<QByteArray> windows = VisibleWindows(1);
    ASSERT_EQ(windows.size(), 1);
    ClickInto(windows[0]);
    Keys({QStringLiteral("F5")});
    EXPECT_EQ(CopyTheList().count('\n'), 4) << "the list's batch";
    EXPECT_TRUE(WaitUntil([this] { return Clipboard().isEmpty(); }));
    Keys({QStringLiteral("alt+F4")});
    EXPECT_TRUE(brindle.waitForFinished(20000));
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Settings.ini")).contains("\r\nClipboardClearSeconds=1\r\n"));
}

TEST_F(DesktopTest, ClearingLeavesAForeignTextAlone) {
    QByteArray errors;
    EXPECT_EQ(RunCommand({QStringLiteral("--clipboard"), QStringLiteral("--clear-after"),
                          QStringLiteral("1")},
                         &errors),
              0)
        << errors.toStdString();
    // Copied in between by another program, which serves it for one paste; the helper
    // that lost the clipboard leaves without touching it.
    TakeClipboard("foreign");
    EXPECT_TRUE(WaitUntil([this] { return Helpers().isEmpty(); }));
    EXPECT_EQ(Clipboard(), QByteArray("foreign"));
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
}

} // namespace
