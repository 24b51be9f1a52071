#pragma once
// The letter case of the words of a pass phrase. The numeric values are stored in
// the settings and carried by the drop-down items, so their order is fixed.

#include "text/NamedValue.h"

#include <QString>

class RandomSource;

enum TPwdGenCase : int {
    pgcNone = 0,       // "Original": unchanged
    pgcLower = 1,      // Unicode lower case
    pgcUpper = 2,      // Unicode upper case
    pwcCapitalize = 3, // first character upper case, the rest lower case
    pgcRandom = 4,     // the whole word lower or upper case, chosen per word
};

inline constexpr int kWordCaseCount = 5;

// The word in that case, by Unicode rules independent of the user's language. A
// value outside the enumeration leaves the word unchanged; pgcRandom draws one
// RandomBoolean (true gives lower case).
QString ApplyWordCase(const QString& word, int wordCase, RandomSource& source);

// The display name in the interface language; empty for a value outside the enumeration.
QString GetWordCaseName(int wordCase);

// Appends the five display names in order, each carrying its case.
void FillWordCaseList(NamedValueList& items);
// The case carried by the item at index, or pgcNone when there is no such item.
TPwdGenCase GetWordCaseAt(const NamedValueList& items, qsizetype index);
// The index of the first item carrying the case, or -1.
qsizetype IndexOfWordCase(const NamedValueList& items, int wordCase);
