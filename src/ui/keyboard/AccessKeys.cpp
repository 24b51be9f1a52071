#include "ui/keyboard/AccessKeys.h"

#include "ui/keyboard/AccessKeyScope.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <functional>

namespace {

// A caption that takes a key: its text, and how to set it.
struct Caption {
    QString Text;
    std::function<void(const QString&)> Set;
};
using Captions = QList<Caption>;

// Gives each caption of the list a key of the scope, those it already carries first.
void AssignAll(AccessKeyScope& scope, const Captions& captions) {
    for (const Caption& caption : captions) {
        scope.Reserve(caption.Text);
    }
    for (const Caption& caption : captions) {
        if (!caption.Text.isEmpty()) {
            caption.Set(scope.Assign(caption.Text));
        }
    }
}

// The menus of a main window's menu bar; a dialog has none.
QList<QMenu*> MenusOf(QWidget& window) {
    QList<QMenu*> menus;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        for (QAction* title : mainWindow->menuBar()->actions()) {
            if (QMenu* menu = title->menu()) {
                menus.append(menu);
            }
        }
    }
    return menus;
}

// The window's captions: those seen at all times (the menu titles first, so that
// Alt and a title's first letter opens that menu, then the tab captions and the
// controls outside the tabs), and those of each tab page, seen only with it.
class WindowCaptions {
public:
    explicit WindowCaptions(QWidget& window) {
        for (QMenu* menu : MenusOf(window)) {
            m_always.append({menu->title(), [menu](const QString& text) { menu->setTitle(text); }});
        }
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                m_always.append({tabs->tabText(index), [tabs, index](const QString& text) {
                                     tabs->setTabText(index, text);
                                 }});
                m_pages.insert(tabs->widget(index), {});
            }
        }
        // The buttons and check boxes, commands first; then the labels, whose keys go
        // to their fields.
        QList<QLabel*> labels;
        QSet<const QWidget*> named;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->window() == &window && label->buddy() != nullptr) {
                labels.append(label);
                named.insert(label->buddy());
            }
        }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            // A dialog's buttons are its own; a named button answers its label's key.
            if (button->window() == &window && !named.contains(button)) {
                ScopeOf(*button).append(
                    {button->text(), [button](const QString& text) { button->setText(text); }});
            }
        }
        for (QLabel* label : std::as_const(labels)) {
            ScopeOf(*label).append(
                {label->text(), [label](const QString& text) { label->setText(text); }});
        }
    }

    void Assign() {
        AccessKeyScope always;
        AssignAll(always, m_always);
        // A hidden page's keys do nothing, so the pages may share theirs.
        for (const Captions& page : std::as_const(m_pages)) {
            AccessKeyScope withPage = always;
            AssignAll(withPage, page);
        }
    }

private:
    Captions& ScopeOf(const QWidget& control) {
        for (const QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
            if (auto page = m_pages.find(widget); page != m_pages.end()) {
                return *page;
            }
        }
        return m_always;
    }

    Captions m_always;
    QMap<const QWidget*, Captions> m_pages;
};

} // namespace

void AssignAccessKeys(QWidget& window) {
    WindowCaptions(window).Assign();
    for (QMenu* menu : MenusOf(window)) {
        AssignAccessKeysInMenu(*menu);
    }
}

void AssignAccessKeysInMenu(QMenu& menu) {
    AccessKeyScope scope;
    Captions items;
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator()) {
            items.append({item->text(), [item](const QString& text) { item->setText(text); }});
        }
    }
    AssignAll(scope, items);
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu()) {
            AssignAccessKeysInMenu(*submenu);
        }
    }
}

QString WithoutAccessKeys(QString caption) {
    return caption.remove(QLatin1Char('&'));
}
