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

// How far the window system's frame (borders and title bar) reaches beyond the
// inner window on each side.
struct WindowFrame {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Known() const { return Left != 0 || Top != 0 || Right != 0 || Bottom != 0; }
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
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
    // The window system has told the frame, or changed it.
    virtual void FormFrameChanged() {}

protected:
    ~TrackedWindowListener() = default;
};

class TrackedWindow {
public:
    virtual ~TrackedWindow() = default;

    // Left and top are the frame's, title bar included, and width and height the inner
    // window's, as on the platform the program was designed for.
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
    // The frame around the inner window; none until the window system has told it.
    virtual WindowFrame Frame() const { return {}; }

    virtual void AddListener(TrackedWindowListener* listener) = 0;
    virtual void RemoveListener(TrackedWindowListener* listener) = 0;
};
