#pragma once
// What one batch is made from: the parameters the main window shows and the
// command line reads from the saved settings (or takes from its options for one
// run), and the ranges the windows hold them in.

#include <QString>
#include <algorithm>

struct IntRange {
    int Min;
    int Max;
    constexpr int Clamp(int value) const { return std::clamp(value, Min, Max); }
};

inline constexpr IntRange kPasswordLengthRange{1, 1000};
inline constexpr IntRange kNumberOfPasswordsRange{1, 1000};
inline constexpr IntRange kNumberOfWordsRange{1, 100};
// 0 leaves the clipboard as it is.
inline constexpr IntRange kClipboardClearSecondsRange{0, 3600};
// Four kinds of eight fill 32 of a password's characters; the exact strength follows
// one state per combination of counts capped at the limit (9^4 of them), so even a
// 1000-character password is counted while the window redraws its strength line.
inline constexpr IntRange kEveryClassCountRange{1, 8};

enum GeneratorKind : int {
    gtCharacters = 1, // the "Characters" tab
    gtWords = 2,      // the "Words" tab
};

// Holds no defaults of its own: those live with the settings, the one place they are defined.
struct PasswordParameters {
    int GeneratorType = 0;
    int PasswordLength = 0;
    int NumberOfPasswords = 0;
    bool UseLowerLetters = false;
    bool UseUpperLetters = false;
    bool UseDigits = false;
    bool DoubleDigitProbability = false;
    bool NoSimilarChars = false;
    QString CustomChars;
    QString CustomFormat;
    bool UseCustomChars = false;
    bool UseCustomFormat = false;
    int NumberOfWords = 0;
    QString WordDelimiter;
    QString WordListName; // a list name or a file name, as typed
    int WordCase = 0;
    bool AddRandomDigitAndSymbol = false;
    bool UseEveryClass = false; // every selected kind of character at least once
    QString ExcludeChars;       // removed from the set, whatever kind they belong to
    bool UseExcludeChars = false;
    QString PasswordRules;   // a site's `passwordrules` text; empty: no rules
    int EveryClassCount = 0; // with UseEveryClass: at least this many of every kind
};
