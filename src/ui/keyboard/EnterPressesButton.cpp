/*
 * An application-wide event filter that turns Enter or Return on a focused button into a click.
 * The window is its parent, and the application object must exist before it is made.
 */
#include "ui/keyboard/EnterPressesButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

EnterPressesButton::EnterPressesButton(QWidget& window) : QObject(&window), m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is masked off.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || button->window() != &m_window || !button->hasFocus() ||
        !button->isEnabled() ||
        (qobject_cast<QPushButton*>(button) == nullptr &&
         qobject_cast<QToolButton*>(button) == nullptr)) {
        return false;
    }
    // Returning true afterwards keeps the button from handling the same press again.
    button->click();
    return true;
}
