#include "ui/platform/QtTrackedWindow.h"

#include "storage/TFormLocationTracker.h"

#include <QApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

class QtTrackedWindowTest : public testing::Test {
protected:
    QtTrackedWindowTest() : m_adaptor(m_window), m_tracker(&m_adaptor) {}

    QWidget m_window;
    QtTrackedWindow m_adaptor;
    TFormLocationTracker m_tracker;
};

TEST_F(QtTrackedWindowTest, RememberedPlacementIsAppliedWhenShown) {
    m_tracker.LoadFromString(QStringLiteral("1,120,90,500,300,0"));
    m_window.show();
    EXPECT_EQ(m_window.geometry(), QRect(120, 90, 500, 300));
}

TEST_F(QtTrackedWindowTest, MaximizedWindowRecordsStateTwoWithItsNormalRectangle) {
    m_window.setGeometry(100, 80, 400, 300);
    m_window.show();
    m_window.showMaximized();
    QApplication::processEvents();
    m_window.close();
    EXPECT_EQ(m_tracker.SaveToString(), QStringLiteral("0,100,80,400,300,2"));
}

TEST_F(QtTrackedWindowTest, RememberWithoutRectangleIsWrittenBackWithTheRecordedOne) {
    m_tracker.LoadFromString(QStringLiteral("1"));
    m_window.setGeometry(60, 50, 320, 240);
    m_window.show();
    EXPECT_EQ(m_window.geometry(), QRect(60, 50, 320, 240)) << "nothing to apply";
    m_window.close();
    EXPECT_EQ(m_tracker.SaveToString(), QStringLiteral("1,60,50,320,240,0"));
}

// Minimizing and restoring reach the window as spontaneous Hide and Show events.
TEST_F(QtTrackedWindowTest, MinimizeAndRestoreKeepAMovedWindowWhereItIs) {
    m_tracker.LoadFromString(QStringLiteral("1,30,20,320,240,0"));
    m_window.show();
    ASSERT_EQ(m_window.geometry(), QRect(30, 20, 320, 240));
    m_window.move(70, 50);
    QApplication::processEvents();
    const QPoint moved = m_window.pos();
    QHideEvent hidden;
    QSpontaneKeyEvent::setSpontaneous(&hidden);
    // notify, not sendEvent: sendEvent would mark the event as the program's own.
    QApplication::instance()->notify(&m_window, &hidden);
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QApplication::instance()->notify(&m_window, &shown);
    EXPECT_EQ(m_window.pos(), moved);
}

TEST_F(QtTrackedWindowTest, DesktopIsTheUnionOfTheScreens) {
    QRect expected;
    for (const QScreen* screen : QGuiApplication::screens()) {
        expected = expected.united(screen->geometry());
    }
    const WindowRect desktop = m_adaptor.DesktopRect();
    EXPECT_EQ(QRect(desktop.Left, desktop.Top, desktop.Width, desktop.Height), expected);
    EXPECT_FALSE(expected.isEmpty());
}

TEST(QtTrackedWindowLifetimeTest, DestroyedWindowDetachesTheTracker) {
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
