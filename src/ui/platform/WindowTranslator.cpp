/*
 * Gathers a window's visible texts as records of identifier, current text and setter, then writes
 * each translation back through its setter. The window's title is taken first, then its named
 * descendants, leaving out objects marked as data and those inside other windows. Marking must
 * therefore come before gathering. The setters refer to live widgets, so the records must not be
 * used after the window or its children are gone.
 */
#include "ui/platform/WindowTranslator.h"

#include "i18n/uTranslationKit.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

class Collector {
public:
    explicit Collector(const QWidget& window) : m_window(window) {}

    // Reads the text at once but keeps the setter for later; an empty text gives no record, so it
    // stays empty.
    template <typename Getter, typename Setter>
    void Add(const QObject& object, const char* property, Getter get, Setter set) {
        const QString english = get();
        if (english.isEmpty()) {
            return;
        }
        // A label "lblName" in a window "MainForm" gives "MAINFORM.LBLNAME.CAPTION".
        const QString identifier = (m_window.objectName() + QLatin1Char('.') + object.objectName() +
                                    QLatin1Char('.') + QLatin1String(property))
                                       .toUpper();
        m_strings.append({identifier, english, set});
    }
    // Moves the list out, so it is called once, after the last Add.
    QList<WindowString> Take() { return std::move(m_strings); }

private:
    const QWidget& m_window;
    QList<WindowString> m_strings;
};

const char* const kDataProperty = "brindleData";

// Whether the object belongs to this window and not to another window it owns (a
// dialog); a menu's pop-up counts as part of the window.
bool BelongsTo(const QObject& object, const QWidget& window) {
    // Climbs from the parent, so the object itself is not tested: a dialog owned by the window
    // still passes, but its contents do not.
    for (const QObject* parent = object.parent(); parent != nullptr && parent != &window;
         parent = parent->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(parent);
        if (widget != nullptr && widget->isWindow() &&
            qobject_cast<const QMenu*>(widget) == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

void MarkAsData(QObject& object) {
    object.setProperty(kDataProperty, true);
}

QList<WindowString> WindowStrings(QWidget& window) {
    QList<WindowString> strings;
    // findChildren leaves out the window itself, so its title is added here, under an identifier
    // of two parts.
    if (!window.windowTitle().isEmpty()) {
        strings.append({window.objectName().toUpper() + QStringLiteral(".CAPTION"),
                        window.windowTitle(),
                        [&window](const QString& text) { window.setWindowTitle(text); }});
    }
    Collector collector(window);
    for (QObject* object : window.findChildren<QObject*>()) {
        // Without an object name there is no identifier to look up.
        if (object->objectName().isEmpty() || object->property(kDataProperty).toBool() ||
            !BelongsTo(*object, window)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(object)) {
            collector.Add(
                *label, "CAPTION", [label] { return label->text(); },
                [label](const QString& text) { label->setText(text); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            collector.Add(
                *button, "CAPTION", [button] { return button->text(); },
                [button](const QString& text) { button->setText(text); });
        } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
            collector.Add(
                *group, "CAPTION", [group] { return group->title(); },
                [group](const QString& text) { group->setTitle(text); });
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            collector.Add(
                *action, "CAPTION", [action] { return action->text(); },
                [action](const QString& text) { action->setText(text); });
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            collector.Add(
                *menu, "CAPTION", [menu] { return menu->title(); },
                [menu](const QString& text) { menu->setTitle(text); });
        } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            // A tab's text belongs to the tab widget but is identified by its page's name. The
            // setter keeps the index, so tabs must not be moved between gathering and setting.
            for (int index = 0; index < tabs->count(); ++index) {
                collector.Add(
                    *tabs->widget(index), "CAPTION", [tabs, index] { return tabs->tabText(index); },
                    [tabs, index](const QString& text) { tabs->setTabText(index, text); });
            }
        }
        // Apart from the chain above, so a button can give both a caption and a hint. An action is
        // no widget, and its tooltip is not gathered.
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            collector.Add(
                *widget, "HINT", [widget] { return widget->toolTip(); },
                [widget](const QString& text) { widget->setToolTip(text); });
        }
    }
    strings.append(collector.Take());
    return strings;
}

void TranslateWindow(QWidget& window) {
    // In English there is nothing to look up, and setting each caption again would
    // only lay the window out once more.
    if (!WindowTranslationInstalled()) {
        return;
    }
    // The text passed as English is whatever the window shows now, so this expects captions that
    // are still in English.
    for (const WindowString& string : WindowStrings(window)) {
        string.Set(TranslateFormString(string.Identifier, string.English));
    }
}
