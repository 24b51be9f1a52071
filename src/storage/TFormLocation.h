#pragma once
// A window's remembered placement and its one-line text form: "1" or "0" for the
// remember flag, followed, once a placement is known, by left, top, width, height
// and window state, all separated by commas (for example "1,417,236,600,389,0").

#include "storage/TrackedWindow.h"

#include <QString>

class TFormLocation {
public:
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int WindowState = wsNormal;
    bool Remember = false;
    bool HasBounds = false;
    QString Delimiter = QStringLiteral(",");

    void Clear();
    QString SaveToString() const;
    // Malformed texts never fail: a first token other than "1" is not remembered, a
    // missing or non-numeric rectangle number means no rectangle, a bad state reads as normal.
    void LoadFromString(const QString& text);

    // Records the window's state and rectangle. The rectangle of a window that was
    // already maximized or minimized when it was attached is not trusted.
    void CaptureFrom(const TrackedWindow& window, bool stateChanged);
    // Puts a remembered placement on the window; false when there was none to apply.
    bool ApplyTo(TrackedWindow& window, bool keepOnDesktop) const;
    // Shrinks and moves the window, frame included, into the bounding rectangle of
    // all screens.
    static void MoveIntoDesktop(TrackedWindow& window);

    WindowRect Rect() const { return {Left, Top, Width, Height}; }
};
