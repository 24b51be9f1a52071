#pragma once
// Binds one remembered placement to one window: records the placement when the
// window is closed or hidden, and applies it when the window becomes visible.

#include "storage/TFormLocation.h"

class TFormLocationTracker final : private TrackedWindowListener {
public:
    explicit TFormLocationTracker(TrackedWindow* form = nullptr);
    ~TFormLocationTracker();
    TFormLocationTracker(const TFormLocationTracker&) = delete;
    TFormLocationTracker& operator=(const TFormLocationTracker&) = delete;

    // Detaches from the current window and attaches to this one (or to none).
    void SetForm(TrackedWindow* form);
    TrackedWindow* Form() const { return m_form; }

    void Capture();
    bool Apply();
    // The placement text; a visible window's placement is recorded first.
    QString SaveToString();
    // Replaces the placement; a visible window receives it at once.
    void LoadFromString(const QString& text);
    void Reset() { m_location.Clear(); }

    bool Remember() const { return m_location.Remember; }
    void SetRemember(bool value) { m_location.Remember = value; }

    const TFormLocation& Location() const { return m_location; }

private:
    void FormWindowStateChange() override { m_windowStateChanged = true; }
    void FormClose() override { Capture(); }
    void FormVisibleChanged() override;
    void FormBeforeDestruction() override { SetForm(nullptr); }
    void FormFrameChanged() override;

    TrackedWindow* m_form = nullptr;
    TFormLocation m_location;
    const bool m_keepOnDesktop = true;
    bool m_windowStateChanged = false;
    // A placement applied before the window system told the frame is fitted again
    // once it has: only then is the title bar's height known.
    bool m_fitWhenFrameKnown = false;
};
