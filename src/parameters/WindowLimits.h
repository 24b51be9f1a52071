#pragma once
// The window's limits on a parameter record, as its rows declare them: the command
// line brings its parameters within the same limits before it generates.

#include "parameters/PasswordParameters.h"

// The parameters as the window's controls would hold them: numbers within the
// controls' ranges, an unknown generator type read as characters and an unknown
// word case as "Original".
PasswordParameters WithinWindowLimits(PasswordParameters parameters);
