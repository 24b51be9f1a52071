#include "ui/platform/QtTrackedWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if BRINDLE_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

WindowRect ToWindowRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

QtTrackedWindow::QtTrackedWindow(QWidget& window) : m_window(&window) {
    window.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
#if BRINDLE_HAS_XCB
    const auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
        m_x11 = true;
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply != nullptr) {
            m_frameExtentsAtom = reply->atom;
            std::free(reply);
        }
    }
#endif
    connect(&window, &QObject::destroyed, this,
            [this] { Notify(&TrackedWindowListener::FormBeforeDestruction); });
}

QtTrackedWindow::~QtTrackedWindow() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

// The position is the frame's and the size the inner window's. Both go through the
// inner geometry and the frame as the window system tells it now: the widget's own
// idea of its frame (pos(), move(), frameGeometry()) is refreshed only by a move or
// resize, so a frame told after the window's last configure would stay unseen.
WindowRect QtTrackedWindow::Bounds() const {
    const WindowFrame frame = Frame();
    const QRect inner = m_window->geometry();
    return {inner.x() - frame.Left, inner.y() - frame.Top, inner.width(), inner.height()};
}

void QtTrackedWindow::SetBounds(const WindowRect& bounds) {
    const WindowFrame frame = Frame();
    m_window->setGeometry(bounds.Left + frame.Left, bounds.Top + frame.Top, bounds.Width,
                          bounds.Height);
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
    // Qt's own guess, walking the window tree while the window manager is still
    // framing the window, can be a frame of no title bar or of a border on one side.
    if (m_x11) {
        return m_statedFrame;
    }
    const QWindow* handle = m_window->windowHandle();
    if (handle == nullptr) {
        return {};
    }
    const QMargins margins = handle->frameMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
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
                // Only on showing: a window being hidden loses its frame before it
                // is recorded, and the frame it had is what its placement is.
                if (event->type() == QEvent::Show) {
                    RereadFrame();
                }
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
            CheckFrame();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

WindowFrame QtTrackedWindow::StatedFrame() const {
    WindowFrame frame;
#if BRINDLE_HAS_XCB
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || m_frameExtentsAtom == 0 || m_window->windowHandle() == nullptr) {
        return frame;
    }
    const auto window = static_cast<xcb_window_t>(m_window->windowHandle()->winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, m_frameExtentsAtom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (reply == nullptr) {
        return frame;
    }
    if (reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
        const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // left, right, top, bottom
        frame = {static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                 static_cast<int>(extents[1]), static_cast<int>(extents[3])};
    }
    std::free(reply);
#endif
    return frame;
}

void QtTrackedWindow::RereadFrame() {
    if (m_window != nullptr && m_x11) {
        m_statedFrame = StatedFrame();
    }
}

void QtTrackedWindow::CheckFrame() {
    if (m_window == nullptr) {
        return;
    }
    if (const WindowFrame frame = Frame(); frame != m_frame) {
        m_frame = frame;
        Notify(&TrackedWindowListener::FormFrameChanged);
    }
}

bool QtTrackedWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if BRINDLE_HAS_XCB
    if (eventType != "xcb_generic_event_t" || m_window == nullptr ||
        m_window->windowHandle() == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    // A frame taken away as the window is unmanaged is not a new one.
    if (property->atom != m_frameExtentsAtom || property->state != XCB_PROPERTY_NEW_VALUE ||
        property->window != m_window->windowHandle()->winId()) {
        return false;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            RereadFrame();
            CheckFrame();
        },
        Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
