/*
 * Finds settings that work against each other: a ticked kind of character that the filters leave
 * empty, and a custom format whose groups need more characters than the password has.
 * ParameterHints puts both findings into words, kinds first. Nothing here changes the parameters
 * or keeps state between calls.
 */
#include "generator/ParameterHints.h"

#include "generator/TPwdGenCharacters.h"
#include "i18n/ResourceStrings.h"
#include "siterules/SiteRulesSetup.h"

#include <limits>

// Assembles each kind by itself, because in the combined set the other kinds would hide one that
// came out empty.
QStringList EmptiedKinds(const PasswordParameters& parameters) {
    struct Kind {
        bool Ticked;
        const ResourceString& Name;
        CharacterSetOptions Alone;
    };
    const CharacterSetOptions all = CharacterSetOptionsOf(parameters);
    // One kind alone, with the same look-alike filter and exclusions.
    const auto only = [&all](auto pick) {
        CharacterSetOptions alone = all;
        alone.UseLowerLetters = alone.UseUpperLetters = alone.UseDigits = false;
        alone.UseCustomChars = false;
        pick(alone);
        return alone;
    };
    // Custom characters count as ticked only when some were entered; an empty field has nothing to
    // lose to the filters.
    const Kind kinds[] = {
        {all.UseLowerLetters, rsKindLowerLetters,
         only([](CharacterSetOptions& o) { o.UseLowerLetters = true; })},
        {all.UseUpperLetters, rsKindUpperLetters,
         only([](CharacterSetOptions& o) { o.UseUpperLetters = true; })},
        {all.UseDigits, rsKindDigits, only([](CharacterSetOptions& o) { o.UseDigits = true; })},
        {all.UseCustomChars && !all.CustomChars.isEmpty(), rsKindCustomCharacters,
         only([](CharacterSetOptions& o) { o.UseCustomChars = true; })},
    };
    QStringList emptied;
    for (const Kind& kind : kinds) {
        if (kind.Ticked && AssembleCharacterSet(kind.Alone).isEmpty()) {
            emptied.append(ResourceText(kind.Name));
        }
    }
    return emptied;
}

// Adds up the runs of decimal digits and skips everything else: "3a12b" gives 3 + 12 = 15, and a
// pattern without digits gives 0.
qint64 FixedFormatCharacters(const QString& pattern) {
    constexpr qint64 kLargestGroup = std::numeric_limits<std::int32_t>::max();
    qint64 total = 0;
    qint64 group = 0;
    bool inGroup = false;
    const auto close = [&] {
        if (inGroup && group <= kLargestGroup) { // a larger one is dropped, as the format does
            total += group;
        }
        group = 0;
        inGroup = false;
    };
    for (const QChar character : pattern) {
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            inGroup = true;
            // Capped one above the largest group, so a long run of digits cannot overflow and
            // still counts as too large: 2147483647 is added, 2147483648 is dropped.
            group = std::min(group * 10 + (character.unicode() - '0'), kLargestGroup + 1);
        } else {
            close();
        }
    }
    // A run that ends the pattern has no later character to close it; without this call "a12"
    // would give 0.
    close();
    return total;
}

QStringList ParameterHints(const PasswordParameters& parameters) {
    QStringList hints;
    if (parameters.GeneratorType == gtWords || UsesSiteRules(parameters)) {
        return hints;
    }
    for (const QString& kind : EmptiedKinds(parameters)) {
        hints.append(FormatResourceText(rsHintKindEmptied, {kind}));
    }
    if (parameters.UseCustomFormat) {
        const qint64 needed = FixedFormatCharacters(parameters.CustomFormat);
        if (needed > parameters.PasswordLength) {
            hints.append(FormatResourceText(
                rsHintFormatNeedsMore,
                {QString::number(needed), QString::number(parameters.PasswordLength)}));
        }
    }
    return hints;
}
