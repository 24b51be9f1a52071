#pragma once
// A top-level widget as the placement memory sees it: bounds, state, visibility,
// the desktop, the frame, and the events the tracker listens to (close, show or hide,
// state change, destruction, the frame told), caught with an event filter. On X11 the
// window manager tells the frame in a property, with no Qt event of its own: a native
// event filter sees it arrive.

#include "storage/TrackedWindow.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

class QtTrackedWindow final : public QObject,
                              public TrackedWindow,
                              private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit QtTrackedWindow(QWidget& window);
    ~QtTrackedWindow() override;

    WindowRect Bounds() const override;
    void SetBounds(const WindowRect& bounds) override;
    WindowRect NormalBounds() const override;
    void SetNormalBounds(const WindowRect& bounds) override;
    TWindowState WindowState() const override;
    void SetWindowState(TWindowState state) override;
    bool Visible() const override;
    void SetPositionDesigned() override {} // Qt never places a window once its geometry is set
    WindowRect DesktopRect() const override;
    WindowFrame Frame() const override;
    void AddListener(TrackedWindowListener* listener) override;
    void RemoveListener(TrackedWindowListener* listener) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    template <typename Handler> void Notify(Handler handler);
    // Tells the listeners when the frame differs from the one last told.
    void CheckFrame();
    void RereadFrame();
    // The frame the X11 window manager has stated; none before it has.
    WindowFrame StatedFrame() const;

    QPointer<QWidget> m_window;
    std::vector<TrackedWindowListener*> m_listeners;
    WindowFrame m_frame; // as last told to the listeners
    bool m_x11 = false;
    unsigned m_frameExtentsAtom = 0;
    WindowFrame m_statedFrame;
};
