/*
 * Rewrites a window's captions in place so that they carry access keys. Menu bar titles, tabs,
 * buttons and labels with a buddy share one scope, while each menu and submenu gets its own. In
 * every scope the existing keys are reserved first, then the rest are assigned in list order, so
 * earlier captions choose first.
 */
#include "ui/AccessKeys.h"

#include "ui/AccessKeyScope.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <functional>

namespace {

// A caption holder of the window's own scope: its caption, and how to set it.
struct Caption {
    QString Text;
    std::function<void(const QString&)> Set;
};

QList<Caption> WindowCaptions(QMainWindow& window) {
    QList<Caption> captions;
    for (QAction* title : window.menuBar()->actions()) {
        if (QMenu* menu = title->menu()) {
            captions.append({menu->title(), [menu](const QString& text) { menu->setTitle(text); }});
        }
    }
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            // The setter holds a plain pointer and a tab index, so it must run before tabs are
            // moved or removed.
            captions.append({tabs->tabText(index), [tabs, index](const QString& text) {
                                 tabs->setTabText(index, text);
                             }});
        }
    }
    // The buttons and check boxes, commands first; then the labels, whose keys go to
    // their fields.
    QList<QLabel*> labels;
    QSet<const QWidget*> named;
    // Labels are gathered before the buttons so that named is complete when the buttons are
    // filtered, yet they are appended last.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() == &window && label->buddy() != nullptr) {
            labels.append(label);
            named.insert(label->buddy());
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // A dialog's buttons are its own; a named button answers its label's key.
        if (button->window() == &window && !named.contains(button)) {
            captions.append(
                {button->text(), [button](const QString& text) { button->setText(text); }});
        }
    }
    for (QLabel* label : std::as_const(labels)) {
        captions.append({label->text(), [label](const QString& text) { label->setText(text); }});
    }
    return captions;
}

void AssignInMenu(QMenu& menu) {
    AccessKeyScope scope;
    const QList<QAction*> items = menu.actions();
    for (const QAction* item : items) {
        scope.Reserve(item->text());
    }
    // A submenu's title takes its key from this menu's scope; its entries start with an empty one
    // and may reuse the same letters.
    for (QAction* item : items) {
        if (!item->isSeparator() && !item->text().isEmpty()) {
            item->setText(scope.Assign(item->text()));
        }
        if (QMenu* submenu = item->menu()) {
            AssignInMenu(*submenu);
        }
    }
}

} // namespace

void AssignAccessKeys(QMainWindow& window) {
    QList<Caption> captions = WindowCaptions(window);
    AccessKeyScope scope;
    // Reserving in a separate pass keeps an early "Save" from taking the S of a later "&Stop".
    for (const Caption& caption : std::as_const(captions)) {
        scope.Reserve(caption.Text);
    }
    for (const Caption& caption : std::as_const(captions)) {
        if (!caption.Text.isEmpty()) {
            caption.Set(scope.Assign(caption.Text));
        }
    }
    // The titles already have their keys, so only the entries are handled here; "&File" may well
    // contain "&Find".
    for (QAction* title : window.menuBar()->actions()) {
        if (QMenu* menu = title->menu()) {
            AssignInMenu(*menu);
        }
    }
}
