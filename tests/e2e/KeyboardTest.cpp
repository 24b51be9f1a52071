// The window on a real desktop: Xvfb with a window manager, driven by xdotool as a
// keyboard user drives it. Qt's X11 key bindings and the window manager's focus and
// minimizing exist only here, not on the offscreen platform of the widget tests.

#include "ProgramFolder.h"
#include "X11Desktop.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

class KeyboardTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_desktop = std::make_unique<X11Desktop>(); }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << "Xvfb or openbox did not start";
        ASSERT_TRUE(m_program.Ready());
    }
    void TearDown() override {
        if (m_window.state() != QProcess::NotRunning) {
            m_window.kill();
            m_window.waitForFinished();
        }
    }

    // Starts the window and waits until the window manager has given it the focus.
    QByteArray StartWindow(const QStringList& arguments = {}) {
        m_window.setProcessEnvironment(s_desktop->Environment());
        m_window.setWorkingDirectory(m_program.Folder().Path());
        m_window.start(m_program.FilePath(QStringLiteral("brindle")), arguments);
        const QByteArray id = s_desktop->WaitForWindow(QStringLiteral("Brindle"));
        s_desktop->Tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id)});
        QThread::msleep(300);
        return id;
    }

    static std::unique_ptr<X11Desktop> s_desktop;
    ProgramFolder m_program;
    QProcess m_window;
};

std::unique_ptr<X11Desktop> KeyboardTest::s_desktop;

TEST_F(KeyboardTest, MinimizeAndRestoreKeepAMovedWindowWhereItWas) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[Location]\r\nMain=1,300,200,640,480,0\r\n");
    const QByteArray window = StartWindow();
    ASSERT_FALSE(window.isEmpty());
    s_desktop->Tool(QStringLiteral("xdotool"),
                    {QStringLiteral("windowmove"), QStringLiteral("--sync"),
                     QString::fromLatin1(window), QStringLiteral("700"), QStringLiteral("500")});
    QThread::msleep(300);
    const QByteArray moved = s_desktop->Position(window);
    s_desktop->Tool(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::fromLatin1(window)});
    QThread::msleep(300);
    s_desktop->Tool(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(window)});
    QThread::msleep(300);
    EXPECT_EQ(s_desktop->Position(window), moved);
}

} // namespace
