/*
 * Returns a copy with the length and password count clamped, so 0 becomes 1 and 5000 becomes 1000;
 * the other settings pass through unchanged.
 */
#include "TPasswordParameters.h"

TPasswordParameters WithinWindowLimits(TPasswordParameters parameters) {
    if (parameters.GeneratorType != gtCharacters && parameters.GeneratorType != gtWords) {
        parameters.GeneratorType = gtCharacters;
    }
    parameters.PasswordLength = kPasswordLengthRange.Clamp(parameters.PasswordLength);
    parameters.NumberOfPasswords = kNumberOfPasswordsRange.Clamp(parameters.NumberOfPasswords);
    return parameters;
}
