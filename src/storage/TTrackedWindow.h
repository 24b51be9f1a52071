#pragma once
// What the placement memory needs of a top-level window, so that it can be
// decided and tested without a widget. The Qt adaptor lives with the windows.

struct TWindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TWindowRect&, const TWindowRect&) = default;
};

enum TWindowState : int {
    wsNormal = 0,
    wsMinimized = 1,
    wsMaximized = 2,
    wsFullScreen = 3,
};

// The four window events the placement tracker listens to.
class TTrackedWindowListener {
public:
    virtual void FormWindowStateChange() = 0;
    virtual void FormClose() = 0;
    virtual void FormVisibleChanged() = 0;
    virtual void FormBeforeDestruction() = 0;

protected:
    ~TTrackedWindowListener() = default;
};

class TTrackedWindow {
public:
    virtual ~TTrackedWindow() = default;

    virtual TWindowRect Bounds() const = 0;
    virtual void SetBounds(const TWindowRect& bounds) = 0;
    // The rectangle the window returns to from the maximized or minimized state.
    virtual TWindowRect NormalBounds() const = 0;
    virtual void SetNormalBounds(const TWindowRect& bounds) = 0;
    virtual TWindowState WindowState() const = 0;
    virtual void SetWindowState(TWindowState state) = 0;
    virtual bool Visible() const = 0;
    // Keeps the toolkit from placing the window itself from now on.
    virtual void SetPositionDesigned() = 0;
    // The bounding rectangle of all screens.
    virtual TWindowRect DesktopRect() const = 0;

    virtual void AddListener(TTrackedWindowListener* listener) = 0;
    virtual void RemoveListener(TTrackedWindowListener* listener) = 0;
};
