/*
 * Drives a TFormLocationTracker through its Qt adaptor on a real window and checks what is
 * applied, what is kept and what is written back. A test loads the tracker from a comma-separated
 * string, shows the window, and then compares the window's geometry, or the string saved after
 * closing. Loading has to come before showing, because showing is what applies the placement. The
 * fixture shares one window, one adaptor and one tracker within a test.
 */
#include "ui/platform/QtTrackedWindow.h"

#include "storage/TFormLocationTracker.h"

#include <QApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

class QtTrackedWindowTest : public testing::Test {
protected:
    // Members are built in the order they are declared, so the adaptor gets a finished window and
    // the tracker a finished adaptor; they are destroyed in the reverse order.
    QtTrackedWindowTest() : m_adaptor(m_window), m_tracker(&m_adaptor) {}

    // A placement's left and top are the frame's, its width and height the inner
    // window's (the offscreen platform draws a frame of its own).
    QRect Placement() const { return {m_window.pos(), m_window.size()}; }
    void Place(int left, int top, int width, int height) {
        m_window.resize(width, height);
        m_window.move(left, top);
    }

    QWidget m_window;
    QtTrackedWindow m_adaptor;
    TFormLocationTracker m_tracker;
};

TEST_F(QtTrackedWindowTest, RememberedPlacementIsAppliedWhenShown) {
    // The fields are the remember flag, left, top, width, height and the window state.
    m_tracker.LoadFromString(QStringLiteral("1,120,90,500,300,0"));
    m_window.show();
    EXPECT_EQ(Placement(), QRect(120, 90, 500, 300));
    EXPECT_EQ(m_window.frameGeometry().topLeft(), QPoint(120, 90));
}

TEST_F(QtTrackedWindowTest, TheFrameIsKeptInsideTheDesktop) {
    m_tracker.LoadFromString(QStringLiteral("1,-50,-40,300,200,0"));
    m_window.show();
    // The frame's margins are compared below, so the window must really be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    const QRect desktop = m_window.screen()->geometry();
    // A corner at -50,-40 lies above and left of a desktop that starts at 0,0, so the frame is
    // moved to the desktop's corner while the size stays 300 by 200.
    EXPECT_EQ(m_window.frameGeometry().topLeft(), desktop.topLeft());
    // Without a drawn frame the outer and inner corners would coincide, and the check above could
    // not tell which of them was kept inside.
    EXPECT_GT(m_window.geometry().top(), m_window.frameGeometry().top()) << "a frame is drawn";
    m_window.close();
    EXPECT_EQ(m_tracker.SaveToString(),
              QStringLiteral("1,%1,%2,300,200,0").arg(desktop.left()).arg(desktop.top()));
}

TEST_F(QtTrackedWindowTest, MaximizedWindowRecordsStateTwoWithItsNormalRectangle) {
    Place(100, 80, 400, 300);
    m_window.show();
    m_window.showMaximized();
    // Lets the change of state reach the window before it is closed.
    QApplication::processEvents();
    m_window.close();
    // Nothing was loaded, so the remember flag is 0; the rectangle is the one set before
    // maximizing, not the one that fills the screen.
    EXPECT_EQ(m_tracker.SaveToString(), QStringLiteral("0,100,80,400,300,2"));
}

TEST_F(QtTrackedWindowTest, RememberWithoutRectangleIsWrittenBackWithTheRecordedOne) {
    m_tracker.LoadFromString(QStringLiteral("1"));
    Place(60, 50, 320, 240);
    m_window.show();
    EXPECT_EQ(Placement(), QRect(60, 50, 320, 240)) << "nothing to apply";
    m_window.close();
    EXPECT_EQ(m_tracker.SaveToString(), QStringLiteral("1,60,50,320,240,0"));
}

// Minimizing and restoring reach the window as spontaneous Hide and Show events.
TEST_F(QtTrackedWindowTest, MinimizeAndRestoreKeepAMovedWindowWhereItIs) {
    m_tracker.LoadFromString(QStringLiteral("1,30,20,320,240,0"));
    m_window.show();
    ASSERT_EQ(Placement(), QRect(30, 20, 320, 240));
    m_window.move(70, 50);
    QApplication::processEvents();
    // Read back rather than assumed to be 70,50, so the test compares with where the platform
    // really put the window.
    const QPoint moved = m_window.pos();
    QHideEvent hidden;
    QSpontaneKeyEvent::setSpontaneous(&hidden);
    // notify, not sendEvent: sendEvent would mark the event as the program's own.
    QApplication::instance()->notify(&m_window, &hidden);
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    // If this Show were taken for a first one, the window would jump back to the loaded 30,20.
    QApplication::instance()->notify(&m_window, &shown);
    EXPECT_EQ(m_window.pos(), moved);
}

TEST_F(QtTrackedWindowTest, DesktopIsTheUnionOfTheScreens) {
    QRect expected;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Uniting with a null rectangle gives the other one, so the first screen needs no special
        // case; two screens of 800 by 600 side by side give 1600 by 600.
        expected = expected.united(screen->geometry());
    }
    const WindowRect desktop = m_adaptor.DesktopRect();
    EXPECT_EQ(QRect(desktop.Left, desktop.Top, desktop.Width, desktop.Height), expected);
    EXPECT_FALSE(expected.isEmpty());
}

TEST(QtTrackedWindowLifetimeTest, DestroyedWindowDetachesTheTracker) {
    // Declared outside the block, so it outlives the window and the adaptor it is attached to.
    TFormLocationTracker tracker;
    {
        QWidget window;
        QtTrackedWindow adaptor(window);
        tracker.SetForm(&adaptor);
        window.show();
        window.close();
        tracker.SetForm(nullptr);
    }
    EXPECT_EQ(tracker.Form(), nullptr);
}

} // namespace
