/*
 * Follows at most one window and moves its placement into and out of m_location. The window's
 * events drive this: showing applies, hiding or closing captures. Saving and loading text go
 * through the same two steps while the window is visible; without a window only the stored
 * placement is used.
 */
#include "storage/TFormLocationTracker.h"

TFormLocationTracker::TFormLocationTracker(TrackedWindow* form) {
    SetForm(form);
}

TFormLocationTracker::~TFormLocationTracker() {
    SetForm(nullptr);
}

void TFormLocationTracker::SetForm(TrackedWindow* form) {
    if (m_form != nullptr) {
        m_form->RemoveListener(this);
    }
    m_form = form;
    // A state change seen on the previous window must not count for the next one.
    m_windowStateChanged = false;
    if (m_form != nullptr) {
        m_form->AddListener(this);
    }
}

void TFormLocationTracker::Capture() {
    if (m_form != nullptr) {
        m_location.CaptureFrom(*m_form, m_windowStateChanged);
    }
}

bool TFormLocationTracker::Apply() {
    return m_form != nullptr && m_location.ApplyTo(*m_form, m_keepOnDesktop);
}

QString TFormLocationTracker::SaveToString() {
    // A hidden window is not asked again; the placement recorded last is used.
    if (m_form != nullptr && m_form->Visible()) {
        Capture();
    }
    return m_location.SaveToString();
}

void TFormLocationTracker::LoadFromString(const QString& text) {
    m_location.LoadFromString(text);
    if (m_form != nullptr && m_form->Visible()) {
        Apply();
    }
}

void TFormLocationTracker::FormVisibleChanged() {
    if (m_form != nullptr && m_form->Visible()) {
        Apply();
    } else {
        Capture();
    }
}
