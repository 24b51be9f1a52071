#pragma once
// Qt's own texts in the interface language: the file dialogs' labels and buttons,
// the standard buttons of message boxes, the text fields' context menus and the
// names of keys in shortcuts ("Strg+S"). They come from Qt's qtbase_<code>.qm files
// (Debian's qt6-translations-l10n) in Qt's translations folder.

#include <QString>

class QTranslator;

// Loads the translation for the language code (any letter case; "de_AT" falls back to
// "de") into the translator and installs it; false, with nothing installed, when Qt
// has none for that language. The translator must outlive its use.
bool InstallQtOwnTranslation(QTranslator& translator, const QString& code);
