#pragma once
// The characters a parameter record allows: the set a character password draws
// from, its classes, and what the options take away. Pure, so the generator, the
// strength, the site rules and the hints all read the same set.

#include "parameters/PasswordParameters.h"

#include <QList>
#include <QString>
#include <string>

// What a character set is assembled from: the letter and digit classes, the
// look-alike filter, the user's own characters and the characters left out.
struct CharacterSetOptions {
    bool UseLowerLetters = false;
    bool UseUpperLetters = false;
    bool UseDigits = false;
    bool DoubleProbabilityOfDigits = false;
    bool NoSimilarChars = false;
    bool UseCustomChars = false;
    QString CustomChars{};
    bool UseExcludeChars = false;
    QString ExcludeChars{};

    friend bool operator==(const CharacterSetOptions&, const CharacterSetOptions&) = default;
};

// The character options of a parameter record.
CharacterSetOptions CharacterSetOptionsOf(const PasswordParameters& parameters);

// What the options take away from any set of characters: the look-alikes when they
// are left out, and the excluded characters.
QString RemovedCharacters(const CharacterSetOptions& options);

// The character set: every occurrence is one equally likely member, so duplicates
// weigh double. The excluded characters are removed last, from every class, custom
// characters included. Pure: the generator and the strength both use it.
QString AssembleCharacterSet(const CharacterSetOptions& options);

// The selected classes (lower letters, upper letters, digits, the custom characters
// as one class, in this order), each as the distinct characters it puts in the set
// after the look-alike filter and the exclusions. A class that puts none there is
// left out: nothing of it can be asked of a password. A character may belong to
// two classes (a custom "x" beside the lower letters); drawing it serves both.
QList<std::u32string> CharacterClassesOf(const CharacterSetOptions& options);
