#pragma once
// The letter case of the words of a pass phrase: applying it, and its names.

#include "parameters/WordCase.h"
#include "text/NamedValue.h"

#include <QString>

class RandomSource;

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
