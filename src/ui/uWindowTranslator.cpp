/*
 * Walks all the children of a finished window and replaces their captions and tooltips by
 * translations. Each text is looked up by a key made of the window's name, the object's name and
 * the property, with the present text passed along as the English one. Object names and English
 * texts must therefore be set before the call, and a second call would take translated text for
 * English.
 */
#include "uWindowTranslator.h"

#include "i18n/uTranslationKit.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

// For the window TFormSettings and its button BB_Save, the property CAPTION gives
// TFORMSETTINGS.BB_SAVE.CAPTION.
QString Identifier(const QWidget& window, const QObject& object, const char* property) {
    return (window.objectName() + QLatin1Char('.') + object.objectName() + QLatin1Char('.') +
            QLatin1String(property))
        .toUpper();
}

// Reads the text through get and hands the translation to set, so one routine serves text(),
// title(), tabText() and toolTip(). An empty text is left alone and never looked up.
template <typename Getter, typename Setter>
void Translate(const QWidget& window, const QObject& object, const char* property, Getter get, Setter set) {
    const QString english = get();
    if (!english.isEmpty()) {
        set(TranslateFormString(Identifier(window, object, property), english));
    }
}

} // namespace

void TranslateWindow(QWidget& window) {
    const QString windowCaption = window.windowTitle();
    if (!windowCaption.isEmpty()) {
        window.setWindowTitle(
            TranslateFormString(window.objectName().toUpper() + QStringLiteral(".CAPTION"), windowCaption));
    }
    // findChildren searches the whole tree below the window but leaves out the window itself,
    // which is why its title is handled above.
    for (QObject* object : window.findChildren<QObject*>()) {
        // Without a name there is no key of its own to look up; layouts and helper objects often
        // have none.
        if (object->objectName().isEmpty()) {
            continue;
        }
        // The first matching type wins. Check boxes and push buttons both arrive through
        // QAbstractButton.
        if (auto* label = qobject_cast<QLabel*>(object)) {
            Translate(window, *label, "CAPTION", [label] { return label->text(); },
                      [label](const QString& text) { label->setText(text); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            Translate(window, *button, "CAPTION", [button] { return button->text(); },
                      [button](const QString& text) { button->setText(text); });
        } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
            Translate(window, *group, "CAPTION", [group] { return group->title(); },
                      [group](const QString& text) { group->setTitle(text); });
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            Translate(window, *action, "CAPTION", [action] { return action->text(); },
                      [action](const QString& text) { action->setText(text); });
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            Translate(window, *menu, "CAPTION", [menu] { return menu->title(); },
                      [menu](const QString& text) { menu->setTitle(text); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            for (int index = 0; index < tabs->count(); ++index) {
                const QWidget* page = tabs->widget(index);
                // The text belongs to the tab widget, but the key uses the name of the page, so
                // each tab has its own key.
                Translate(window, *page, "CAPTION", [tabs, index] { return tabs->tabText(index); },
                          [tabs, index](const QString& text) { tabs->setTabText(index, text); });
            }
        }
        // Stands outside the chain, so widgets without a caption branch, such as spin boxes, still
        // get their tooltip translated. Actions are not widgets and are passed over.
        if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr) {
            Translate(window, *widget, "HINT", [widget] { return widget->toolTip(); },
                      [widget](const QString& text) { widget->setToolTip(text); });
        }
    }
}
