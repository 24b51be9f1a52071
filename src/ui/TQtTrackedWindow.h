#pragma once
// A top-level widget as the placement memory sees it: bounds, state, visibility,
// the desktop, and the four events the tracker listens to (close, show or hide,
// state change, destruction), caught with an event filter.

#include "storage/TTrackedWindow.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

class TQtTrackedWindow final : public QObject, public TTrackedWindow {
    Q_OBJECT
public:
    explicit TQtTrackedWindow(QWidget& window);
    ~TQtTrackedWindow() override;

    TWindowRect Bounds() const override;
    void SetBounds(const TWindowRect& bounds) override;
    TWindowRect NormalBounds() const override;
    void SetNormalBounds(const TWindowRect& bounds) override;
    TWindowState WindowState() const override;
    void SetWindowState(TWindowState state) override;
    bool Visible() const override;
    void SetPositionDesigned() override {} // Qt never places a window once its geometry is set
    TWindowRect DesktopRect() const override;
    void AddListener(TTrackedWindowListener* listener) override;
    void RemoveListener(TTrackedWindowListener* listener) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Handler> void Notify(Handler handler);

    QPointer<QWidget> m_window;
    std::vector<TTrackedWindowListener*> m_listeners;
};
