/*
 * Applies a letter case to one word and ties the cases to their display names in a list. A case's
 * number doubles as its index in the name table, while list lookups go by the carried value, not
 * by position.
 */
#include "generator/TPwdGenCase.h"

#include "i18n/ResourceStrings.h"
#include "random/RandomSource.h"
#include "text/CodePoints.h"

#include <array>

namespace {

constexpr std::array<const ResourceString*, kWordCaseCount> kWordCaseNames{
    &rsOriginal, &rsLowerCase, &rsUpperCase, &rsCapitalizeWords, &rsRandomCasePerWord};

// Guards the name table: a negative number cast to an index would read far outside it.
bool IsWordCase(int wordCase) {
    return wordCase >= 0 && wordCase < kWordCaseCount;
}

// The first character upper case and the rest lower case; the first character is
// the first code point, so a letter beyond the Basic Multilingual Plane stays whole.
QString Capitalize(const QString& word) {
    if (word.isEmpty()) {
        return word;
    }
    // For a first letter stored as a surrogate pair this is 2, so both halves are upper-cased
    // together.
    const qsizetype firstLength = CodePointLengthAt(word, 0);
    return word.left(firstLength).toUpper() + word.mid(firstLength).toLower();
}

} // namespace

QString ApplyWordCase(const QString& word, int wordCase, RandomSource& source) {
    switch (wordCase) {
    case pgcLower:
        return word.toLower();
    case pgcUpper:
        return word.toUpper();
    case pwcCapitalize:
        return Capitalize(word);
    case pgcRandom:
        // The one case that uses the random source; the others leave its sequence of draws
        // untouched.
        return RandomBoolean(source) ? word.toLower() : word.toUpper();
    default:
        return word;
    }
}

QString GetWordCaseName(int wordCase) {
    return IsWordCase(wordCase) ? ResourceText(*kWordCaseNames[static_cast<std::size_t>(wordCase)])
                                : QString();
}

void FillWordCaseList(NamedValueList& items) {
    for (int wordCase = 0; wordCase < kWordCaseCount; ++wordCase) {
        items.append({GetWordCaseName(wordCase), wordCase});
    }
}

TPwdGenCase GetWordCaseAt(const NamedValueList& items, qsizetype index) {
    // An index of -1, as IndexOfWordCase gives for no match, ends here and reads as unchanged
    // case.
    if (index < 0 || index >= items.size()) {
        return pgcNone;
    }
    return static_cast<TPwdGenCase>(items.at(index).Value);
}

qsizetype IndexOfWordCase(const NamedValueList& items, int wordCase) {
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.at(index).Value == wordCase) {
            return index;
        }
    }
    return -1;
}
