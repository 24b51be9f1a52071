#pragma once
// Symbol sets one click away in a custom characters field: a button inside the field
// (or Alt+Down in it) opens a menu of presets, and picking one puts its characters in
// the field as if typed, so the field's box is ticked and the strength follows.

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;

struct SymbolPreset {
    QString Name; // translated
    QString Characters;
};

// The presets, in the menu's order:
// - every ASCII punctuation character, for the most symbols a site can take;
// - the symbols most sites' "special character" lists accept: no quotes, backslash,
//   brackets, angle brackets or space, which forms and databases tend to refuse;
// - the punctuation that URLs leave unescaped and POSIX shells leave unquoted:
//   RFC 3986's unreserved marks without the tilde, which a shell expands.
std::vector<SymbolPreset> SymbolPresets();

class SymbolPresetsMenu final : public QObject {
    Q_OBJECT
public:
    explicit SymbolPresetsMenu(QLineEdit& field);

    QMenu* Menu() const { return m_menu; }
    QAction* Opener() const { return m_opener; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();

    QLineEdit& m_field;
    QMenu* m_menu;
    QAction* m_opener;
};
