/*
 * Copies the same 17 values between the saved settings and the parameters of a batch, one function
 * for each direction. The two are mirror images: a parameter added to one must be added to the
 * other, or it is lost on the way from settings to batch and back. Nothing is checked or limited
 * here.
 */
#include "uSettingsParameters.h"

TPasswordParameters PasswordParametersFromSettings(const TSettings& settings) {
    TPasswordParameters parameters;
    parameters.GeneratorType = settings.GeneratorType;
    parameters.PasswordLength = settings.PasswordLength;
    parameters.NumberOfPasswords = settings.NumberOfPasswords;
    parameters.UseLowerLetters = settings.UseLowerLetters;
    parameters.UseUpperLetters = settings.UseUpperLetters;
    parameters.UseDigits = settings.UseDigits;
    parameters.DoubleDigitProbability = settings.DoubleDigitProbability;
    parameters.NoSimilarChars = settings.NoSimilarChars;
    // The text is copied even when its flag is off. With CustomChars "abc" and UseCustomChars
    // false, both arrive as they are, and the reader of the parameters has to look at the flag.
    parameters.CustomChars = settings.CustomChars;
    parameters.CustomFormat = settings.CustomFormat;
    parameters.UseCustomChars = settings.UseCustomChars;
    parameters.UseCustomFormat = settings.UseCustomFormat;
    parameters.NumberOfWords = settings.NumberOfWords;
    parameters.WordDelimiter = settings.WordDelimiter;
    parameters.WordListName = settings.WordListName;
    parameters.WordCase = settings.WordCase;
    parameters.AddRandomDigitAndSymbol = settings.AddRandomDigitAndSymbol;
    return parameters;
}

// Changes the settings object in memory only; settings that have no counterpart among the
// parameters keep their values.
void StorePasswordParameters(const TPasswordParameters& parameters, TSettings& settings) {
    settings.GeneratorType = parameters.GeneratorType;
    settings.PasswordLength = parameters.PasswordLength;
    settings.NumberOfPasswords = parameters.NumberOfPasswords;
    settings.UseLowerLetters = parameters.UseLowerLetters;
    settings.UseUpperLetters = parameters.UseUpperLetters;
    settings.UseDigits = parameters.UseDigits;
    settings.DoubleDigitProbability = parameters.DoubleDigitProbability;
    settings.NoSimilarChars = parameters.NoSimilarChars;
    settings.CustomChars = parameters.CustomChars;
    settings.CustomFormat = parameters.CustomFormat;
    settings.UseCustomChars = parameters.UseCustomChars;
    settings.UseCustomFormat = parameters.UseCustomFormat;
    settings.NumberOfWords = parameters.NumberOfWords;
    settings.WordDelimiter = parameters.WordDelimiter;
    settings.WordListName = parameters.WordListName;
    settings.WordCase = parameters.WordCase;
    settings.AddRandomDigitAndSymbol = parameters.AddRandomDigitAndSymbol;
}
