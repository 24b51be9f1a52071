#pragma once
// Whether a set of texts can be read back one way only when any sequence of them is
// written out end to end: the Sardinas-Patterson test.

#include <QStringList>

// True when no two different sequences of the codewords give the same text. An empty
// codeword makes any set ambiguous (it can be read any number of times); repeated
// codewords count once, as the caller weighs them already.
bool IsUniquelyDecodable(const QStringList& codewords);
