#include "storage/TFormLocation.h"

#include <QStringList>
#include <optional>

namespace {

// Empty text, stray letters and numbers too large for an int all give no value, so a caller can
// tell them from a real 0.
std::optional<int> ToInteger(const QString& token) {
    bool ok = false;
    const int value = token.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// Delimiter is kept, because LoadFromString clears first and then splits the text by it.
void TFormLocation::Clear() {
    Remember = false;
    HasBounds = false;
    Left = Top = Width = Height = 0;
    WindowState = wsNormal;
}

QString TFormLocation::SaveToString() const {
    QString text = Remember ? QStringLiteral("1") : QStringLiteral("0");
    if (HasBounds) {
        // The order must match the token positions 1 to 5 that LoadFromString reads. Without a
        // rectangle the window state is not written either.
        for (const int number : {Left, Top, Width, Height, WindowState}) {
            text += Delimiter + QString::number(number);
        }
    }
    return text;
}

void TFormLocation::LoadFromString(const QString& text) {
    Clear();
    if (text.isEmpty()) {
        return;
    }
    const QStringList tokens = text.split(Delimiter);
    // Splitting a non-empty text gives at least one token, so at(0) is in range. The later tokens
    // are read with value(), which gives an empty string past the end.
    Remember = tokens.at(0) == QLatin1String("1");

    const auto left = ToInteger(tokens.value(1));
    const auto top = ToInteger(tokens.value(2));
    const auto width = ToInteger(tokens.value(3));
    const auto height = ToInteger(tokens.value(4));
    // This tests whether the numbers are present, not what they are: a left edge of 0 is a valid
    // one.
    HasBounds = left && top && width && height;
    if (!HasBounds) {
        return;
    }
    Left = *left;
    Top = *top;
    Width = *width;
    Height = *height;
    if (tokens.size() > 5) {
        // Any integer is accepted here, even one that names no state; ApplyTo decides which of
        // them it acts on.
        WindowState = ToInteger(tokens.at(5)).value_or(wsNormal);
    }
}

void TFormLocation::CaptureFrom(const TrackedWindow& window, bool stateChanged) {
    // The state is recorded even when the early return below leaves the rectangle and HasBounds as
    // they were.
    WindowState = window.WindowState();
    if (WindowState != wsNormal && !stateChanged) {
        return;
    }
    // For a window that is not in its normal state, the rectangle it would return to is stored,
    // not the one it fills now.
    const WindowRect rect = WindowState != wsNormal ? window.NormalBounds() : window.Bounds();
    Left = rect.Left;
    Top = rect.Top;
    Width = rect.Width;
    Height = rect.Height;
    HasBounds = true;
}

bool TFormLocation::ApplyTo(TrackedWindow& window, bool keepOnDesktop) const {
    if (!HasBounds || !Remember) {
        return false;
    }
    window.SetPositionDesigned();
    window.SetBounds(Rect());
    window.SetNormalBounds(Rect());
    if (keepOnDesktop) {
        MoveIntoDesktop(window);
    }
    // A stored minimized or full-screen state is not restored.
    if (WindowState == wsNormal || WindowState == wsMaximized) {
        // The test above lets only two known states reach this cast, so an arbitrary stored number
        // never becomes a TWindowState.
        window.SetWindowState(static_cast<TWindowState>(WindowState));
    }
    return true;
}

void TFormLocation::MoveIntoDesktop(TrackedWindow& window) {
    const WindowRect desktop = window.DesktopRect();
    const WindowFrame frame = window.Frame();
    // The frame, title bar included, is what must be inside: a title bar above the
    // screen cannot be grabbed to move the window back.
    const int frameWidth = frame.Left + frame.Right;
    const int frameHeight = frame.Top + frame.Bottom;
    WindowRect rect = window.Bounds();
    rect.Width = std::min(rect.Width, desktop.Width - frameWidth);
    rect.Height = std::min(rect.Height, desktop.Height - frameHeight);
    rect.Left = std::max(rect.Left, desktop.Left);
    rect.Top = std::max(rect.Top, desktop.Top);
    // Edges are summed in 64 bits: stored numbers are taken as they are, however large.
    const std::int64_t desktopRight = std::int64_t{desktop.Left} + desktop.Width;
    const std::int64_t desktopBottom = std::int64_t{desktop.Top} + desktop.Height;
    const std::int64_t outerWidth = std::int64_t{rect.Width} + frameWidth;
    const std::int64_t outerHeight = std::int64_t{rect.Height} + frameHeight;
    if (std::int64_t{rect.Left} + outerWidth > desktopRight) {
        rect.Left = static_cast<int>(desktopRight - outerWidth);
    }
    if (std::int64_t{rect.Top} + outerHeight > desktopBottom) {
        rect.Top = static_cast<int>(desktopBottom - outerHeight);
    }
    window.SetBounds(rect);
}
