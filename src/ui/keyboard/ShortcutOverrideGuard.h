#pragma once
// Lets the window's own shortcuts (F5, Ctrl+S, Ctrl+U, Ctrl+L, Ctrl+R, Ctrl+A,
// Alt+F4, Shift+F1) run their commands from every control. Text fields and spin
// boxes claim some of these keys before any shortcut sees them (on X11, Ctrl+U
// deletes the line); this filter refuses that claim for every key an enabled action
// of the window owns, so the action runs and the field's text stays as it was.

#include <QObject>

class QKeyEvent;
class QWidget;

class ShortcutOverrideGuard final : public QObject {
public:
    // Watches the whole application, for the controls of this window only.
    explicit ShortcutOverrideGuard(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsWindowShortcut(const QKeyEvent& key) const;

    QWidget& m_window;
};
