#pragma once
// What the random digit and symbol of a pass phrase make of the texts around the
// words: which texts can stand before, between and after them, and what they are worth.

#include "generator/StrengthFigure.h"

#include <QStringList>

// The texts that can stand before the first word, between two words (the delimiter
// with what landed beside it) and after the last, with the digit and the symbol
// inserted or not.
struct PhraseGaps final {
    QStringList First;
    QStringList Between;
    QStringList Last;
};

PhraseGaps GapTexts(const QString& delimiter, bool insertions);

// The entropy and min-entropy of the gap texts of an n-word phrase as one tuple, the
// words held fixed: what the insertions add when the text is read back one way.
StrengthFigure GapFigure(int n, const QString& delimiter);
