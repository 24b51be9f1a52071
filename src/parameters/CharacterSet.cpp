/*
 * Turns the character options into the set a password is drawn from and into its separate classes.
 * Both results start from ClassContributions, which applies the look-alike filter, and then pass
 * through WithoutExcluded, so they agree on which characters are allowed. They differ in weight:
 * the assembled set keeps duplicates, the classes drop them.
 */
#include "parameters/CharacterSet.h"

#include "text/CodePoints.h"

#include <algorithm>

namespace {

const QString kLowerLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kUpperLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kDigits = QStringLiteral("1234567890");
const QString kSimilarChars = QStringLiteral("1iIl0oO");

} // namespace

namespace {

// What each selected class puts in the set, in the set's order, before the exclusions.
QList<QString> ClassContributions(const CharacterSetOptions& options) {
    // Takes its text by value, so removeIf works on a copy and the shared constants stay whole.
    // Lower letters shrink from 26 to 23, upper letters to 24, digits to 8.
    const auto withoutLookAlikes = [&options](QString characters) {
        if (options.NoSimilarChars) {
            characters.removeIf([](QChar c) { return kSimilarChars.contains(c); });
        }
        return characters;
    };
    QList<QString> contributions;
    if (options.UseLowerLetters) {
        contributions.append(withoutLookAlikes(kLowerLetters));
    }
    if (options.UseUpperLetters) {
        contributions.append(withoutLookAlikes(kUpperLetters));
    }
    if (options.UseDigits) {
        // Doubled before the filter: 20 digits, less two each of 1 and 0, leave 16, with 2 to 9
        // twice each.
        contributions.append(
            withoutLookAlikes(options.DoubleProbabilityOfDigits ? kDigits + kDigits : kDigits));
    }
    // Custom characters are taken as typed: the look-alike filter does not touch them.
    if (options.UseCustomChars) {
        contributions.append(options.CustomChars);
    }
    return contributions;
}

// The characters with every excluded one removed, counted in code points so that a
// character beyond the Basic Multilingual Plane is removed whole or not at all.
QString WithoutExcluded(const QString& characters, const CharacterSetOptions& options) {
    // The flag and the text must both be present: a text kept while its flag is off removes
    // nothing.
    if (!options.UseExcludeChars || options.ExcludeChars.isEmpty()) {
        return characters;
    }
    const std::u32string excluded = ToCodePoints(options.ExcludeChars);
    std::u32string kept = ToCodePoints(characters);
    std::erase_if(kept, [&excluded](char32_t c) { return excluded.find(c) != excluded.npos; });
    return FromCodePoints(kept);
}

} // namespace

QString AssembleCharacterSet(const CharacterSetOptions& options) {
    return WithoutExcluded(ClassContributions(options).join(QString()), options);
}

QList<std::u32string> CharacterClassesOf(const CharacterSetOptions& options) {
    QList<std::u32string> classes;
    for (const QString& contribution : ClassContributions(options)) {
        std::u32string members = ToCodePoints(WithoutExcluded(contribution, options));
        // unique drops only neighbouring duplicates, so the sort must come first; doubled digits
        // thus count as 10 members, not 20.
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        if (!members.empty()) {
            classes.append(std::move(members));
        }
    }
    return classes;
}

// A new character option must be copied here too, or it silently keeps the struct's default.
CharacterSetOptions CharacterSetOptionsOf(const PasswordParameters& parameters) {
    return {
        .UseLowerLetters = parameters.UseLowerLetters,
        .UseUpperLetters = parameters.UseUpperLetters,
        .UseDigits = parameters.UseDigits,
        .DoubleProbabilityOfDigits = parameters.DoubleDigitProbability,
        .NoSimilarChars = parameters.NoSimilarChars,
        .UseCustomChars = parameters.UseCustomChars,
        .CustomChars = parameters.CustomChars,
        .UseExcludeChars = parameters.UseExcludeChars,
        .ExcludeChars = parameters.ExcludeChars,
    };
}

// A plain concatenation: a look-alike that is also excluded appears twice.
QString RemovedCharacters(const CharacterSetOptions& options) {
    QString removed;
    if (options.NoSimilarChars) {
        removed += kSimilarChars;
    }
    if (options.UseExcludeChars) {
        removed += options.ExcludeChars;
    }
    return removed;
}
