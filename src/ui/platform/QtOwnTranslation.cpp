/*
 * Fills the caller's translator first and installs it only once loading has succeeded.
 */
#include "ui/platform/QtOwnTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtOwnTranslation(QTranslator& translator, const QString& code) {
    const QLocale locale(code);
    // Qt gives the C locale for a code it cannot recognise, so that is refused before any file is
    // sought.
    if (code.isEmpty() || locale.language() == QLocale::C) {
        return false;
    }
    // Tries the language with its country, then the language alone.
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}
