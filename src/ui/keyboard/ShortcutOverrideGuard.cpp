/*
 * An application-wide event filter for ShortcutOverride, the event a focused control gets before
 * its key is tried as a shortcut. When the window owns the key, the event stops here and the
 * control cannot accept it.
 */
#include "ui/keyboard/ShortcutOverrideGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

ShortcutOverrideGuard::ShortcutOverrideGuard(QWidget& window) : QObject(&window), m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShortcutOverrideGuard::IsWindowShortcut(const QKeyEvent& key) const {
    // The keypad modifier is dropped because contains() needs an equal sequence.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    // Only actions added to the window itself are listed here.
    for (const QAction* action : m_window.actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            return true;
        }
    }
    return false;
}

bool ShortcutOverrideGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &m_window ||
        !IsWindowShortcut(*static_cast<QKeyEvent*>(event))) {
        return false;
    }
    event->ignore(); // not claimed: the shortcut runs
    return true;
}
