/*
 * Lets placement code read and set a Qt widget's geometry and state through TTrackedWindow, and
 * hear of its changes. Events arrive in eventFilter, the widget's end through the destroyed
 * signal, and both are passed to the listeners by Notify. Listeners and widget are held by pointer
 * and not owned. Visible() and the destructor cope with a widget already gone; the other methods
 * that use m_window need it alive.
 */
#include "TQtTrackedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

TWindowRect ToWindowRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const TWindowRect& rect) {
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}

} // namespace

TQtTrackedWindow::TQtTrackedWindow(QWidget& window) : m_window(&window) {
    window.installEventFilter(this);
    // The signal comes from the QObject destructor, after m_window has been cleared, so a listener
    // can no longer read bounds or state here.
    connect(&window, &QObject::destroyed, this,
            [this] { Notify(&TTrackedWindowListener::FormBeforeDestruction); });
}

TQtTrackedWindow::~TQtTrackedWindow() {
    // Null when the widget was destroyed first; there is then no filter left to remove.
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

TWindowRect TQtTrackedWindow::Bounds() const {
    return ToWindowRect(m_window->geometry());
}

void TQtTrackedWindow::SetBounds(const TWindowRect& bounds) {
    m_window->setGeometry(ToQRect(bounds));
}

TWindowRect TQtTrackedWindow::NormalBounds() const {
    // While one of these flags is set, geometry() describes the current placement, so the
    // rectangle to return to comes from normalGeometry().
    const bool normal = !(m_window->windowState() &
                          (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    return ToWindowRect(normal ? m_window->geometry() : m_window->normalGeometry());
}

void TQtTrackedWindow::SetNormalBounds(const TWindowRect& bounds) {
    // Qt keeps the rectangle a window had before it was maximized as its normal
    // one, so setting the bounds of a normal window sets both.
    if (WindowState() == wsNormal) {
        // Skipped for a minimized, maximized or full-screen window, whose current geometry would
        // otherwise be changed.
        SetBounds(bounds);
    }
}

TWindowState TQtTrackedWindow::WindowState() const {
    const Qt::WindowStates state = m_window->windowState();
    // Minimized is tested first because it can be set along with the others: minimized plus full
    // screen gives wsMinimized.
    if (state & Qt::WindowMinimized) {
        return wsMinimized;
    }
    if (state & Qt::WindowFullScreen) {
        return wsFullScreen;
    }
    if (state & Qt::WindowMaximized) {
        return wsMaximized;
    }
    return wsNormal;
}

void TQtTrackedWindow::SetWindowState(TWindowState state) {
    // Every state but wsMaximized ends as a normal window, so wsMinimized does not minimize it.
    m_window->setWindowState(state == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool TQtTrackedWindow::Visible() const {
    return m_window != nullptr && m_window->isVisible();
}

TWindowRect TQtTrackedWindow::DesktopRect() const {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A screen left of the main one has negative coordinates: 1920x1080 screens at -1920,0 and
        // 0,0 unite to Left -1920, Width 3840.
        desktop = desktop.united(screen->geometry());
    }
    return ToWindowRect(desktop);
}

void TQtTrackedWindow::AddListener(TTrackedWindowListener* listener) {
    m_listeners.push_back(listener);
}

void TQtTrackedWindow::RemoveListener(TTrackedWindowListener* listener) {
    // Drops every entry equal to the pointer, even one added twice; an unknown pointer changes
    // nothing.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

template <typename Handler> void TQtTrackedWindow::Notify(Handler handler) {
    // A copy: a handler may detach its listener while the others are told.
    const std::vector<TTrackedWindowListener*> listeners = m_listeners;
    for (TTrackedWindowListener* listener : listeners) {
        (listener->*handler)();
    }
}

bool TQtTrackedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Close:
            Notify(&TTrackedWindowListener::FormClose);
            break;
        case QEvent::Show:
        case QEvent::Hide:
            // Showing and hiding make the same call, so a listener has to ask Visible() which it
            // was.
            Notify(&TTrackedWindowListener::FormVisibleChanged);
            break;
        case QEvent::WindowStateChange:
            Notify(&TTrackedWindowListener::FormWindowStateChange);
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the window still receives each event after the listeners
    // have been told.
    return QObject::eventFilter(watched, event);
}
