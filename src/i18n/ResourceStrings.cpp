/*
 * Holds the table of translatable texts and the translations that replace them at run time.
 * SetResourceTranslation fills one shared hash, ResourceText reads it and falls back to the
 * built-in English, and FormatResourceText puts arguments into whatever ResourceText returns. A
 * text fetched before its translation is set is therefore English.
 */
#include "i18n/ResourceStrings.h"

#include <QHash>
#include <array>

namespace {

// A list kept by hand: a string declared in the header but left out here is not reached by code
// that walks AllResourceStrings. The pointers stay valid for the whole run, because they refer to
// inline constants.
constexpr std::array kAllResourceStrings{
    &rsFilterWordList,
    &rsFilterTextFiles,
    &rsFilterAllFiles,
    &rsNoWordListSelected,
    &rsWordListFileNotFound,
    &rsWordListIsEmpty,
    &rsNoPasswordCharacters,
    &rsTooShortForEveryClass,
    &rsEveryClassKindEmptied,
    &rsEveryClassTooUnlikely,
    &rsRulesMalformed,
    &rsRulesExpectedName,
    &rsRulesExpectedColon,
    &rsRulesExpectedSemicolon,
    &rsRulesExpectedNumber,
    &rsRulesExpectedClass,
    &rsRulesUnknownClass,
    &rsRulesUnclosedClass,
    &rsRulesEmptyClass,
    &rsRulesMisplacedHyphen,
    &rsRulesNoCharacters,
    &rsRulesClassEmptied,
    &rsRulesLengthRange,
    &rsRulesLengthOutOfReach,
    &rsRulesTooShort,
    &rsRulesCannotBeMet,
    &rsRulesTooManyRequired,
    &rsStrengthUnreachable,
    &rsBatchTooLarge,
    &rsFoundDuplicated,
    &rsPasswordsAreUnique,
    &rsCommandLineParameters,
    &rsCommandLineHelpGenerateToFile,
    &rsCommandLineHelpGenerateToClipboard,
    &rsCommandLineHelpGenerateToStdout,
    &rsCommandLineHelpHelp,
    &rsCommandLineHelpVersion,
    &rsCommandLineOptions,
    &rsCommandLineHelpLength,
    &rsCommandLineHelpCount,
    &rsCommandLineHelpLower,
    &rsCommandLineHelpUpper,
    &rsCommandLineHelpDigits,
    &rsCommandLineHelpDoubleDigits,
    &rsCommandLineHelpSimilar,
    &rsCommandLineHelpCustom,
    &rsCommandLineHelpExclude,
    &rsCommandLineHelpFormat,
    &rsCommandLineHelpEveryClass,
    &rsCommandLineHelpWords,
    &rsCommandLineHelpList,
    &rsCommandLineHelpDelimiter,
    &rsCommandLineHelpCase,
    &rsCommandLineHelpDigitSymbol,
    &rsCommandLineHelpRules,
    &rsCommandLineHelpProfile,
    &rsCommandLineHelpTargetBits,
    &rsCommandLineHelpStrength,
    &rsCommandLineHelpProfiles,
    &rsRulesLengthUsed,
    &rsCommandLineHelpClearAfter,
    &rsCommandLineHelpOptionValues,
    &rsOriginal,
    &rsLowerCase,
    &rsUpperCase,
    &rsCapitalizeWords,
    &rsRandomCasePerWord,
    &rsStrength,
    &rsStrengthCaption,
    &rsStrengthPoor,
    &rsStrengthWeak,
    &rsStrengthGood,
    &rsStrengthExcellent,
    &rsStrengthNone,
    &rsPasswordListName,
    &rsCopyPassword,
    &rsCopyAllPasswords,
    &rsClipboardClearsIn,
    &rsKindLowerLetters,
    &rsKindUpperLetters,
    &rsKindDigits,
    &rsKindCustomCharacters,
    &rsHintKindEmptied,
    &rsHintFormatNeedsMore,
    &rsStrengthTargetPrompt,
    &rsProfileNamePrompt,
    &rsProfileToDeletePrompt,
    &rsClipboardClearNever,
    &rsSecondsUnit,
    &rsWordListsFound,
    &rsNoWordListsFound,
    &rsButtonOk,
    &rsShellExecuteError,
};

// Keyed by identifier; only the GUI thread reads and writes it.
QHash<QString, QString>& Translations() {
    // Created on the first call, so it is ready whichever function is used first.
    static QHash<QString, QString> translations;
    return translations;
}

} // namespace

// The span views a constant array with static lifetime, so a caller may keep it.
std::span<const ResourceString* const> AllResourceStrings() {
    return kAllResourceStrings;
}

QString ResourceText(const ResourceString& resource) {
    const auto& translations = Translations();
    // The identifier is looked up as written, while SetResourceTranslation stores its keys in
    // lower case; an identifier with a capital letter would never find its translation.
    const auto found = translations.constFind(QString::fromLatin1(resource.Identifier));
    return found != translations.cend() ? *found : QString::fromUtf8(resource.English);
}

void SetResourceTranslation(const QString& identifier, const QString& text) {
    // A second call for the same identifier replaces the first text. An identifier that no
    // resource has is stored without effect.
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
    // The search runs over the template and not over the result, so a "%s" inside an argument is
    // left as it is. For "Lists found: %s" and "3", the slot is at 13, the text before it and "3"
    // are appended, and from becomes 15.
    for (qsizetype at = text.indexOf(kPlaceholder); at >= 0 && argument != arguments.end();
         at = text.indexOf(kPlaceholder, from)) {
        result += QStringView(text).mid(from, at - from);
        result += *argument++;
        from = at + kPlaceholder.size();
    }
    // Appends the rest of the template. Slots left without an argument stay as "%s", and surplus
    // arguments are ignored.
    result += QStringView(text).mid(from);
    return result;
}
