#pragma once
// Passwords that hold every selected class of characters at least once: how many
// drawn characters count for the classes, how likely free draws are to hold them
// all, and how strong the passwords that do are.

#include <QList>
#include <QString>
#include <cstdint>
#include <string>

// How many of a password's drawn characters its output keeps: all of them, or with
// the custom format as many as its groups place (the rest is dropped).
std::int32_t KeptCharacterCount(bool useFormat, const QString& pattern, std::int32_t length);

struct EveryClassOdds {
    double Probability = 0;   // that `kept` free draws from the set hold every class
    double Bits = 0;          // the entropy of those kept draws, given that they do
    int FewestCharacters = 0; // the fewest draws that can hold every class
};

// The fewest characters that can hold every one of classCount classes, given the
// classes of each member (one bit per class): a member of two classes serves both,
// so this may be fewer than the classes.
int FewestCharactersForEveryClass(const QList<unsigned>& memberClasses, int classCount);

// Computed, not sampled: the draws are followed position by position through the
// states of which classes have been met (16 for the four classes), so every term is
// a probability or a weighted logarithm of one sign and nothing cancels. Each class
// holds distinct characters of the set in ascending order, as CharacterClassesOf
// gives them.
EveryClassOdds EveryClassOddsOf(const QString& set, const QList<std::u32string>& classes,
                                std::int32_t kept);

// The most characters one password may be expected to draw, redraws included: ten
// times the longest password, so the worst batch costs ten of the largest plain ones.
inline constexpr double kMaximalExpectedDraws = 10'000;

enum class EveryClassService {
    Served,
    TooShort,    // fewer kept characters than FewestCharacters: no password holds every class
    TooUnlikely, // possible, but only after more redraws than kMaximalExpectedDraws allows
};
EveryClassService EveryClassServiceOf(const EveryClassOdds& odds, std::int32_t kept,
                                      std::int32_t length);
