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
    m_windowStateChanged = false;
    m_fitWhenFrameKnown = false;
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
    if (m_form == nullptr || !m_location.ApplyTo(*m_form, m_keepOnDesktop)) {
        return false;
    }
    m_fitWhenFrameKnown = m_keepOnDesktop && !m_form->Frame().Known();
    return true;
}

void TFormLocationTracker::FormFrameChanged() {
    if (m_form == nullptr || !m_fitWhenFrameKnown || !m_form->Frame().Known()) {
        return;
    }
    m_fitWhenFrameKnown = false;
    // From the stored rectangle again: where the window stands while it is being
    // framed is the window system's passing guess, not the placement.
    if (m_form->WindowState() == wsNormal) {
        m_form->SetBounds(m_location.Rect());
        TFormLocation::MoveIntoDesktop(*m_form);
    }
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
