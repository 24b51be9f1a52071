#pragma once
// What the placement memory needs of a top-level window, so that it can be
// decided and tested without a widget. The Qt adaptor lives with the windows.

struct WindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

enum TWindowState : int {
    wsNormal = 0,
    wsMinimized = 1,
    wsMaximized = 2,
    wsFullScreen = 3,
};

// The four window events the placement tracker listens to.
class TrackedWindowListener {
public:
    virtual void FormWindowStateChange() = 0;
    virtual void FormClose() = 0;
    virtual void FormVisibleChanged() = 0;
    virtual void FormBeforeDestruction() = 0;

protected:
    ~TrackedWindowListener() = default;
};

class TrackedWindow {
public:
    virtual ~TrackedWindow() = default;

    virtual WindowRect Bounds() const = 0;
    virtual void SetBounds(const WindowRect& bounds) = 0;
    // The rectangle the window returns to from the maximized or minimized state.
    virtual WindowRect NormalBounds() const = 0;
    virtual void SetNormalBounds(const WindowRect& bounds) = 0;
    virtual TWindowState WindowState() const = 0;
    virtual void SetWindowState(TWindowState state) = 0;
    virtual bool Visible() const = 0;
    // Keeps the toolkit from placing the window itself from now on.
    virtual void SetPositionDesigned() = 0;
    // The bounding rectangle of all screens.
    virtual WindowRect DesktopRect() const = 0;

    virtual void AddListener(TrackedWindowListener* listener) = 0;
    virtual void RemoveListener(TrackedWindowListener* listener) = 0;
};
