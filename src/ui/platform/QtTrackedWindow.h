#pragma once
// A top-level widget as the placement memory sees it: bounds, state, visibility,
// the desktop, the frame, and the events the tracker listens to (close, show or hide,
// state change, destruction, the frame told), caught with an event filter.

#include "storage/TrackedWindow.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

class QtTrackedWindow final : public QObject, public TrackedWindow {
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
    template <typename Handler> void Notify(Handler handler);

    QPointer<QWidget> m_window;
    std::vector<TrackedWindowListener*> m_listeners;
    WindowFrame m_frame; // as last told to the listeners
};
