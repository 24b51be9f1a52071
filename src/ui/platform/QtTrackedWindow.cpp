#include "ui/platform/QtTrackedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

WindowRect ToWindowRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const WindowRect& rect) {
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}

} // namespace

QtTrackedWindow::QtTrackedWindow(QWidget& window) : m_window(&window) {
    window.installEventFilter(this);
    connect(&window, &QObject::destroyed, this,
            [this] { Notify(&TrackedWindowListener::FormBeforeDestruction); });
}

QtTrackedWindow::~QtTrackedWindow() {
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

WindowRect QtTrackedWindow::Bounds() const {
    return ToWindowRect(m_window->geometry());
}

void QtTrackedWindow::SetBounds(const WindowRect& bounds) {
    m_window->setGeometry(ToQRect(bounds));
}

WindowRect QtTrackedWindow::NormalBounds() const {
    const bool normal = !(m_window->windowState() &
                          (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    return ToWindowRect(normal ? m_window->geometry() : m_window->normalGeometry());
}

void QtTrackedWindow::SetNormalBounds(const WindowRect& bounds) {
    // Qt keeps the rectangle a window had before it was maximized as its normal
    // one, so setting the bounds of a normal window sets both.
    if (WindowState() == wsNormal) {
        SetBounds(bounds);
    }
}

TWindowState QtTrackedWindow::WindowState() const {
    const Qt::WindowStates state = m_window->windowState();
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

void QtTrackedWindow::SetWindowState(TWindowState state) {
    m_window->setWindowState(state == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool QtTrackedWindow::Visible() const {
    return m_window != nullptr && m_window->isVisible();
}

WindowRect QtTrackedWindow::DesktopRect() const {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) {
        desktop = desktop.united(screen->geometry());
    }
    return ToWindowRect(desktop);
}

void QtTrackedWindow::AddListener(TrackedWindowListener* listener) {
    m_listeners.push_back(listener);
}

void QtTrackedWindow::RemoveListener(TrackedWindowListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

template <typename Handler> void QtTrackedWindow::Notify(Handler handler) {
    // A copy: a handler may detach its listener while the others are told.
    const std::vector<TrackedWindowListener*> listeners = m_listeners;
    for (TrackedWindowListener* listener : listeners) {
        (listener->*handler)();
    }
}

bool QtTrackedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Close:
            Notify(&TrackedWindowListener::FormClose);
            break;
        case QEvent::Show:
        case QEvent::Hide:
            // The window system hides and shows a window it minimizes and restores;
            // the window stays visible all the while, so the placement is not applied
            // again.
            if (!event->spontaneous()) {
                Notify(&TrackedWindowListener::FormVisibleChanged);
            }
            break;
        case QEvent::WindowStateChange:
            Notify(&TrackedWindowListener::FormWindowStateChange);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
