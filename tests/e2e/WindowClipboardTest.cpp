// Copies from the window's list on a real X server with a window manager: what
// another program can paste, what the primary selection offers, and the clearing
// that follows the copied text whatever is selected afterwards.

#include "ProgramFolder.h"
#include "X11Desktop.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the program's real window with synthetic keys and clicks, and reads the X selections back
// with xclip as another client would. One desktop serves the whole suite, while each test has its
// own program folder and window process. StartWithBatch comes first in a test: it writes the
// settings before the program starts and sets the point in the list that a later double-click
// needs. A key press returns before the window has acted on it, so the tests poll the clipboard
// until the copy shows.
class WindowClipboardTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_desktop = std::make_unique<X11Desktop>(); }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
        ASSERT_TRUE(m_program.Ready());
    }
    void TearDown() override {
        // This also runs after a failed SetUp, when no window was started. The wait after the kill
        // reaps the process before its QProcess is destroyed.
        if (m_window.state() != QProcess::NotRunning) {
            m_window.kill();
            m_window.waitForFinished();
        }
    }

    // Starts the window with these settings lines under [General], generates a batch
    // and leaves the focus in the list.
    void StartWithBatch(const QByteArray& generalSettings) {
        m_program.Folder().Write(QStringLiteral("Settings.ini"), "[General]\r\n" + generalSettings);
        m_window.setProcessEnvironment(s_desktop->Environment());
        m_window.setWorkingDirectory(m_program.Folder().Path());
        m_window.start(m_program.FilePath(QStringLiteral("brindle")), QStringList{});
        const QByteArray id = s_desktop->WaitForWindow(QStringLiteral("Brindle"));
        // A failure here returns from this helper only; the calling test goes on.
        ASSERT_FALSE(id.isEmpty());
        // With --sync xdotool returns once the window is active, so the click and keys that follow
        // reach it.
        s_desktop->Tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id)});
        const QRect window = s_desktop->Geometry(id);
        // A point 120 pixels in from the right and top edges: a window 800 wide at (100, 50) has
        // right() 899, which gives (779, 170).
        m_listPoint = QPoint(window.right() - 120, window.top() + 120);
        s_desktop->Click(m_listPoint);
        s_desktop->Keys({QStringLiteral("F5")});
    }

    QByteArray Selection(const char* selection, const char* target = nullptr) const {
        QStringList arguments{QStringLiteral("-o"), QStringLiteral("-selection"),
                              QLatin1String(selection)};
        // Without a target xclip asks for plain text; the target TARGETS lists the formats on
        // offer, one a line.
        if (target != nullptr) {
            arguments << QStringLiteral("-t") << QLatin1String(target);
        }
        return s_desktop->Tool(QStringLiteral("xclip"), arguments);
    }

    static inline std::unique_ptr<X11Desktop> s_desktop;
    ProgramFolder m_program;
    QProcess m_window;
    QPoint m_listPoint;
};

TEST_F(WindowClipboardTest, ACopyIsPlainSecretTextAndTheSelectionIsOfferedToNobody) {
    StartWithBatch("NumberOfPasswords=3\r\n");
    s_desktop->Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    // Three passwords are joined by two line breaks with none at the end, so a count of 2 means
    // the whole batch was copied.
    ASSERT_TRUE(WaitUntil([&] { return Selection("clipboard").count('\n') == 2; }))
        << Selection("clipboard").toStdString();
    QList<QByteArray> targets = Selection("clipboard", "TARGETS").split('\n');
    // The list ends with a line break, which split turns into an empty last entry.
    targets.removeAll(QByteArray());
    EXPECT_TRUE(targets.contains("x-kde-passwordManagerHint"));
    EXPECT_TRUE(targets.contains("text/plain"));
    for (const QByteArray& rich : {QByteArray("text/html"), QByteArray("text/markdown"),
                                   QByteArray("application/vnd.oasis.opendocument.text")}) {
        EXPECT_FALSE(targets.contains(rich)) << rich.toStdString();
    }
    EXPECT_EQ(Selection("clipboard", "x-kde-passwordManagerHint"), QByteArray("secret"));
    // Read after the copy has arrived, so ctrl+a has already selected the batch by then.
    EXPECT_EQ(Selection("primary"), QByteArray()) << "the selected batch is no primary selection";
}

TEST_F(WindowClipboardTest, ALaterSelectionDoesNotStopTheClearing) {
    StartWithBatch("NumberOfPasswords=3\r\nClipboardClearSeconds=2\r\n");
    s_desktop->Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    // The batch must be seen first: a clipboard that was never filled would pass the check for
    // emptiness below.
    ASSERT_TRUE(WaitUntil([&] { return Selection("clipboard").count('\n') == 2; }));
    // A double-click selects one password, a selection the clearing must not follow.
    s_desktop->Tool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(m_listPoint.x()),
                     QString::number(m_listPoint.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    EXPECT_TRUE(WaitUntil([&] { return Selection("clipboard").isEmpty(); }))
        << "still " << Selection("clipboard").toStdString();
}

} // namespace
