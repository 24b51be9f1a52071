/*
 * Prepares a finished main window for keyboard use. It works on the fields and captions present at
 * the call, so a menu filled later needs its own AssignAccessKeysInMenu.
 */
#include "ui/keyboard/KeyboardAccess.h"

#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/EnterPressesButton.h"
#include "ui/keyboard/ShortcutOverrideGuard.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

// F10 opens the menu bar's first menu; the arrow keys then go on from there.
void AddMenuBarKey(QMainWindow& window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(shortcut, &QShortcut::activated, &window, [&window] {
        for (QAction* title : window.menuBar()->actions()) {
            if (title->isVisible() && title->isEnabled() && !title->isSeparator()) {
                window.menuBar()->setActiveAction(title);
                return;
            }
        }
    });
}

} // namespace

void InstallKeyboardAccess(QMainWindow& window) {
    for (QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>()) {
        // The search also reaches into child dialogs, whose editors keep their Tab.
        if (edit->window() == &window) {
            edit->setTabChangesFocus(true);
        }
    }
    // Both filters make the window their parent, which deletes them, so no pointer is kept.
    new ShortcutOverrideGuard(window);
    new EnterPressesButton(window);
    AddMenuBarKey(window);
    AssignAccessKeys(window);
}
