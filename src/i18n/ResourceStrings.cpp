/*
 * Holds the run-time half of the resource strings: a hash of translations laid over the built-in
 * English texts. SetResourceTranslation fills the hash, ResourceText consults it on each call and
 * falls back to English, and FormatResourceText builds on ResourceText to fill in arguments.
 * Nothing is cached outside the hash, so a translation set or cleared shows in the next read,
 * while strings handed out earlier stay as they were.
 */
#include "i18n/ResourceStrings.h"

#include <QHash>
#include <array>

namespace {

#define BRINDLE_RESOURCE_STRING_ENTRY(name, identifier, english) &name,
// The array's element type and size are deduced from the expanded rows, so a new row needs no
// count changed here. The comma left after the last row is allowed in a braced list.
constexpr std::array kAllResourceStrings{BRINDLE_RESOURCE_STRINGS(BRINDLE_RESOURCE_STRING_ENTRY)};
#undef BRINDLE_RESOURCE_STRING_ENTRY

// Keyed by identifier; only the GUI thread reads and writes it.
QHash<QString, QString>& Translations() {
    // Built on the first call, so a use during another file's static initialization still finds a
    // constructed hash.
    static QHash<QString, QString> translations;
    return translations;
}

} // namespace

std::span<const ResourceString* const> AllResourceStrings() {
    // The span points into an array with static storage, so a caller may keep it for the whole
    // run.
    return kAllResourceStrings;
}

QString ResourceText(const ResourceString& resource) {
    const auto& translations = Translations();
    const auto found = translations.constFind(QString::fromLatin1(resource.Identifier));
    // Presence decides, not content: an empty text that was set is returned as empty and does not
    // bring the English back.
    return found != translations.cend() ? *found : QString::fromUtf8(resource.English);
}

void SetResourceTranslation(const QString& identifier, const QString& text) {
    Translations().insert(identifier.toLower(), text);
}

void ClearResourceTranslations() {
    Translations().clear();
}

QString FormatResourceText(const ResourceString& resource,
                           std::initializer_list<QString> arguments) {
    static const QString kPlaceholder = QStringLiteral("%s");
    const QString text = ResourceText(resource);
    QString result;
    qsizetype from = 0;
    auto argument = arguments.begin();
    // Stops at whichever runs out first: a surplus "%s" stays in the text as written, and surplus
    // arguments are ignored. For "Strength: %s (%s)" with "Good" and "80", the slots are met at 10
    // and 14, the pieces copied are "Strength: " and " (", and the tail from 16 is ")".
    for (qsizetype at = text.indexOf(kPlaceholder); at >= 0 && argument != arguments.end();
         at = text.indexOf(kPlaceholder, from)) {
        result += QStringView(text).mid(from, at - from);
        result += *argument++;
        // The search goes on in the original text, not in the result, so an argument that itself
        // contains "%s", such as a file name, is copied literally and takes no later argument.
        from = at + kPlaceholder.size();
    }
    result += QStringView(text).mid(from);
    return result;
}
