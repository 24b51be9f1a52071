#pragma once
// The shortest password that reaches a strength: the number of characters or of
// words to ask for when the user gives the bits rather than the length.

#include "parameters/PasswordParameters.h"

// The smallest PasswordLength (characters; within the site rules' lengths when the
// parameters have rules, else 1 to 1000) or NumberOfWords (pass phrases, 1 to 100)
// whose strength, as PasswordBits gives it, reaches `bits`. The parameters are
// brought within the window's limits first. Throws GenerationError when no size
// reaches the target (naming the most that can be reached) and for parameters that
// yield no password at any size (with the generation's own message), WordListError
// for a list that cannot be read.
int StrengthTargetSize(const PasswordParameters& parameters, double bits);

// The parameters with PasswordLength or NumberOfWords set to StrengthTargetSize.
PasswordParameters WithStrengthTarget(const PasswordParameters& parameters, double bits);
