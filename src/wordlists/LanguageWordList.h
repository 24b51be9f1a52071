#pragma once
// The word list a new user of a language is offered: with no list chosen yet, the
// Words tab starts with the shipped list in the interface's language, so the first
// Generate makes pass phrases.

#include <QString>
#include <QStringList>

// The list for the language code ("de", "pt_BR", "fr_CA") among the available list
// names: the language's own, else English, else none (empty).
QString WordListForLanguage(const QString& languageCode, const QStringList& available);
