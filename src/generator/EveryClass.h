#pragma once
// Passwords that hold every selected class of characters at least a given number of
// times: how many drawn characters count for the classes, how likely free draws are
// to hold them all, and how strong the passwords that do are.

#include <QList>
#include <QString>
#include <cstdint>
#include <string>

// How many of a password's drawn characters its output keeps: all of them, or with
// the custom format as many as its groups place (the rest is dropped).
std::int32_t KeptCharacterCount(bool useFormat, const QString& pattern, std::int32_t length);

struct EveryClassOdds {
    double Probability = 0;   // that `kept` free draws from the set hold every class enough
    double Bits = 0;          // the entropy of those kept draws, given that they do
    int FewestCharacters = 0; // the fewest draws that can hold every class enough
};

// The fewest characters that hold atLeast of every one of classCount classes, given
// the classes of each member (one bit per class): a member of two classes counts for
// both, so this may be fewer than atLeast times the classes.
int FewestCharactersForEveryClass(const QList<unsigned>& memberClasses, int classCount,
                                  int atLeast = 1);

// Computed, not sampled: the draws are followed position by position through the
// states of how many of each class they hold, capped at atLeast ((atLeast + 1)^4
// states for the four classes), so every term is a probability or a weighted
// logarithm of one sign and nothing cancels. A member of two classes counts for both.
// Each class holds distinct characters of the set in ascending order, as
// CharacterClassesOf gives them.
EveryClassOdds EveryClassOddsOf(const QString& set, const QList<std::u32string>& classes,
                                std::int32_t kept, int atLeast = 1);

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
