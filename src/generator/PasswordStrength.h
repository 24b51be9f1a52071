#pragma once
// How strong one password of a batch is: the Shannon entropy, in bits, of what the
// generator can produce with the given parameters, weighing every outcome as the
// generator draws it (a duplicate member or word line counts twice), with the
// min-entropy beside it. Never more than the truth: where it cannot be counted
// exactly it is a lower bound, and says so.

#include "generator/StrengthFigure.h"
#include "parameters/PasswordParameters.h"

#include <QStringList>

// The strength of one password of a batch with these parameters: characters (under
// site rules when the parameters have them), or words from the list the parameters
// name (none when it cannot be read).
double PasswordBits(const PasswordParameters& parameters);
// The same with the min-entropy, and whether either is a lower bound.
StrengthFigure PasswordFigure(const PasswordParameters& parameters);

// Characters: the entropy of one draw from the weighted set, times the number of
// drawn characters the password keeps (a custom format may drop some). With every
// class asked for: the entropy of the kept characters given that they hold every
// class, and 0 when such a request is refused.
double CharacterPasswordBits(const PasswordParameters& parameters, const QString& characterSet);
StrengthFigure CharacterPasswordFigure(const PasswordParameters& parameters,
                                       const QString& characterSet);

// Characters under site rules (UsesSiteRules): log2 of the number of passwords that
// meet them at the effective length, each as likely as the others; 0 when the
// rules are refused.
double SiteRulesBits(const PasswordParameters& parameters);

// Pass phrases: the entropy of the text, PassPhraseFigure's Bits. Where every phrase
// reads back one way: the entropy of one word as it comes out of its case (random
// case adds up to a bit; words that the case makes alike merge), times the number
// of words, plus where the digit and the symbol go and which they are.
double PassPhraseBits(const PasswordParameters& parameters, const QStringList& words);

// How a strength reads to the user: Poor below 40 bits, Weak below 75, Good below
// 100, Excellent from 100 on.
enum class StrengthQuality { Poor, Weak, Good, Excellent };
StrengthQuality StrengthQualityOf(double bits);
// The quality's word in the interface language.
QString StrengthQualityName(StrengthQuality quality);

// Whether a batch with these parameters (brought within the window's limits) can be
// generated at all: false for every request the generation refuses (no characters,
// no word list, every class asked for but out of reach).
bool CanMakePasswords(const PasswordParameters& parameters);
