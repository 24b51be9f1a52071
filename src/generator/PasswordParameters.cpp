/*
 * Corrects a by-value copy of the parameters field by field and returns it, so the caller's own
 * values stay unchanged.
 */
#include "generator/PasswordParameters.h"

#include "generator/TPwdGenCase.h"

PasswordParameters WithinWindowLimits(PasswordParameters parameters) {
    if (parameters.GeneratorType != gtCharacters && parameters.GeneratorType != gtWords) {
        parameters.GeneratorType = gtCharacters;
    }
    parameters.PasswordLength = kPasswordLengthRange.Clamp(parameters.PasswordLength);
    parameters.NumberOfPasswords = kNumberOfPasswordsRange.Clamp(parameters.NumberOfPasswords);
    parameters.NumberOfWords = kNumberOfWordsRange.Clamp(parameters.NumberOfWords);
    parameters.ClipboardClearSeconds =
        kClipboardClearSecondsRange.Clamp(parameters.ClipboardClearSeconds);
    // A case is a choice, not an amount, so a bad value falls back to pgcNone instead of the
    // nearest bound; kWordCaseCount itself is already out.
    if (parameters.WordCase < 0 || parameters.WordCase >= kWordCaseCount) {
        parameters.WordCase = pgcNone;
    }
    return parameters;
}
