/*
 * Builds a menu with one action per preset and an opener action at the trailing end of the field.
 * The opener and the event filter's Alt+Down both lead to Open, and a chosen action replaces the
 * field's whole text. The object, menu and opener are children of the field, so m_field stays
 * valid while they are in use.
 */
#include "ui/widgets/SymbolPresets.h"

#include "i18n/ResourceStrings.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>

std::vector<SymbolPreset> SymbolPresets() {
    return {
        {ResourceText(rsPresetAllPunctuation),
         QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")},
        {ResourceText(rsPresetCommonSymbols), QStringLiteral("!#$%&*+-=?@^_")},
        {ResourceText(rsPresetUrlAndShellSafe), QStringLiteral("-._")},
    };
}

SymbolPresetsMenu::SymbolPresetsMenu(QLineEdit& field)
    : QObject(&field), m_field(field), m_menu(new QMenu(&field)), m_opener(new QAction(&field)) {
    m_menu->setObjectName(QStringLiteral("Menu_SymbolPresets"));
    for (const SymbolPreset& preset : SymbolPresets()) {
        // The characters are shown as they are: an ampersand is not an access key here.
        QString characters = preset.Characters;
        characters.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_menu->addAction(preset.Name + QStringLiteral("  ") + characters);
        // A copy for the lambda, since the list of presets is gone after the loop. It is taken
        // from the preset, not from the menu text, whose ampersands are doubled.
        const QString text = preset.Characters;
        connect(action, &QAction::triggered, this, [this, text] { m_field.setText(text); });
    }
    m_opener->setObjectName(QStringLiteral("Action_SymbolPresets"));
    m_opener->setIcon(field.style()->standardIcon(QStyle::SP_ArrowDown));
    m_opener->setToolTip(ResourceText(rsPresetsHint));
    connect(m_opener, &QAction::triggered, this, &SymbolPresetsMenu::Open);
    field.addAction(m_opener, QLineEdit::TrailingPosition);
    field.installEventFilter(this);
}

void SymbolPresetsMenu::Open() {
    // The point (0, height) is the field's lower left corner, so the menu opens just below it.
    m_menu->popup(m_field.mapToGlobal(QPoint(0, m_field.height())));
}

bool SymbolPresetsMenu::eventFilter(QObject* watched, QEvent* event) {
    // Alt+Down opens the list, as it does in the format field's editable list.
    if (watched == &m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            Open();
            // Consumes the key, so the field does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
