#pragma once
// What the window says about parameters that do less than they seem to: a ticked kind
// of character that the exclusions have emptied, and a format that asks for more
// characters than the password has.

#include "parameters/PasswordParameters.h"

#include <QStringList>

// The hints for the Characters tab's parameters, translated; none for pass phrases
// or under site rules, which replace these parameters.
QStringList ParameterHints(const PasswordParameters& parameters);

// The ticked kinds of character whose every character the look-alikes or the
// exclusions removed, by their translated names ("digits").
QStringList EmptiedKinds(const PasswordParameters& parameters);

// The characters a format's fixed groups ask for together ("{8-4-4-4-12}": 32).
qint64 FixedFormatCharacters(const QString& pattern);
