#pragma once
// Whether a pass phrase can be read back one way only as words and the texts around
// them (the delimiter with the inserted digit and symbol): the Sardinas-Patterson
// test carried over to a text made of two kinds of pieces taken in turn.

#include "generator/PhraseGaps.h"

#include <QStringList>

// True when no two different sequences first gap, word, (between, word)..., last gap
// give the same text. It holds for any number of words and any number of insertions
// in each gap, so it is sufficient for the phrases drawn. An empty word makes it false.
bool PhraseReadsOneWay(const QStringList& words, const PhraseGaps& gaps);
