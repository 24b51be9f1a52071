#pragma once
// What one batch is made from: the parameters the main window shows and the
// command line reads from the saved settings, and the limits the window puts on them.

#include <QString>
#include <algorithm>

struct TIntRange {
    int Min;
    int Max;
    constexpr int Clamp(int value) const { return std::clamp(value, Min, Max); }
};

inline constexpr TIntRange kPasswordLengthRange{1, 1000};
inline constexpr TIntRange kNumberOfPasswordsRange{1, 1000};

enum TGeneratorType : int {
    gtCharacters = 1, // the "Characters" tab
    gtWords = 2,      // the "Words" tab
};

struct TPasswordParameters {
    int GeneratorType = gtCharacters;
    int PasswordLength = 10;
    int NumberOfPasswords = 5;
    bool UseLowerLetters = true;
    bool UseUpperLetters = true;
    bool UseDigits = true;
    bool DoubleDigitProbability = true;
    bool NoSimilarChars = true;
    QString CustomChars;
    QString CustomFormat;
    bool UseCustomChars = false;
    bool UseCustomFormat = false;
};

// The parameters as the window's controls would hold them: numbers within the
// controls' ranges, and an unknown generator type read as characters.
TPasswordParameters WithinWindowLimits(TPasswordParameters parameters);
