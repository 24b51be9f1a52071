#pragma once
// The strength of a pass phrase as the text that comes out, which is less than the
// draws behind it when words, the delimiter and the inserted digit and symbol run
// together so that one text can be read more than one way.

#include "generator/StrengthFigure.h"
#include "parameters/PasswordParameters.h"

#include <QStringList>

// Exact when the text can be read back one way only (the words split at a delimiter
// that occurs in none of them, a list that the Sardinas-Patterson test finds uniquely
// decodable with its delimiter, or words and gap texts that PhraseReadsOneWay finds
// read one way), or when the texts are few enough to count one by one; otherwise
// lower bounds, marked as such.
// countingWork bounds the string steps spent counting phrases one by one (about a
// few tenths of a second by default).
inline constexpr double kPhraseCountingWork = 1e6;
StrengthFigure PassPhraseFigure(const PasswordParameters& parameters, const QStringList& words,
                                double countingWork = kPhraseCountingWork);
