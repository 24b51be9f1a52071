#pragma once
// Applying a translation: detecting the wanted language from the command line, the
// environment and the user's locale, translating the resource strings from a PO
// file, and keeping that file's catalogue to translate the windows' strings.

#include "i18n/PoCatalogue.h"

#include <QLocale>
#include <QStringList>
#include <functional>

// Where the wanted language is read from; the system's by default, a test's otherwise.
struct LanguageEnvironment {
    QStringList Parameters;                          // the command line, without the program
    std::function<QString(const QString&)> Variable; // an environment variable, empty when unset
    QLocale Locale = QLocale::system();
};
LanguageEnvironment SystemLanguageEnvironment();

// "--LANG=code" or "--LANG code" (any letter case, the last one wins), else the
// variable LANG, else the locale (fallback: its language; code: language_COUNTRY).
// True when either code is known.
bool FindLanguageCodes(const LanguageEnvironment& environment, QString& code,
                       QString& fallbackCode);

// The text before the first "_", or empty when there is none (pt_BR gives pt, de gives "").
QString LanguagePart(const QString& code);

// Whether a language code is written right to left (ar, he, fa, ur and the like).
bool IsRightToLeftLanguage(const QString& code);

// Translates every resource string from the file and keeps the file's catalogue for
// the windows. Throws UserError when the file cannot be read (no regular file,
// larger than 16 MiB, no permission).
void ApplyTranslationFile(const QString& fileName);
// Translates the resource strings of one unit ("lclstrconsts" for the toolkit's own
// texts) from the file. Throws UserError when the file cannot be read.
void TranslateUnitStrings(const QString& unitName, const QString& fileName);

// A window string in the language in effect: the kept catalogue's answer for the
// upper-case identifier (TFORMMAIN.CB_USEDIGITS.CAPTION), or the English text.
QString TranslateFormString(const QString& identifier, const QString& english);
// Whether a catalogue is kept for the windows: without one every window string is English.
bool WindowTranslationInstalled();
// Forgets the kept catalogue and every resource string translation.
void ResetTranslation();
