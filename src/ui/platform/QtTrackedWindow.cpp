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

// A top-level widget's position is its frame's, and its size the inner window's.
WindowRect QtTrackedWindow::Bounds() const {
    return {m_window->x(), m_window->y(), m_window->width(), m_window->height()};
}

void QtTrackedWindow::SetBounds(const WindowRect& bounds) {
    m_window->resize(bounds.Width, bounds.Height);
    m_window->move(bounds.Left, bounds.Top);
}

WindowRect QtTrackedWindow::NormalBounds() const {
    const bool normal = !(m_window->windowState() &
                          (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal) {
        return Bounds();
    }
    // Qt keeps the inner rectangle; the frame around it is the one it has now.
    const WindowFrame frame = Frame();
    return ToWindowRect(m_window->normalGeometry().translated(-frame.Left, -frame.Top));
}

WindowFrame QtTrackedWindow::Frame() const {
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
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
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // The window system tells the frame only after it has mapped the window.
            if (const WindowFrame frame = Frame(); frame != m_frame) {
                m_frame = frame;
                Notify(&TrackedWindowListener::FormFrameChanged);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
