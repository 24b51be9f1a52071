#include "wordlists/LanguageWordList.h"

#include <array>

namespace {

struct LanguageList {
    const char* language; // the code's language part, lower case
    const char* list;
};

// Portuguese has one list, so Portugal's speakers get Brazil's words rather than English.
constexpr std::array<LanguageList, 6> kListsByLanguage{{
    {"fr", "French"},
    {"es", "Spanish"},
    {"de", "German"},
    {"pt", "Portuguese (Brazil)"},
    {"it", "Italian"},
    {"ca", "Catalan"},
}};

} // namespace

QString WordListForLanguage(const QString& languageCode, const QStringList& available) {
    const QString language =
        languageCode.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    for (const LanguageList& entry : kListsByLanguage) {
        if (language == QLatin1String(entry.language) &&
            available.contains(QLatin1String(entry.list))) {
            return QLatin1String(entry.list);
        }
    }
    const QString english = QStringLiteral("English");
    return available.contains(english) ? english : QString();
}
