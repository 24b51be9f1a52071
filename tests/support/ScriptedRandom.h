#pragma once
// A random source that yields a given list of words, one block per word, so tests
// can state exact outcomes and count how many words each operation took.

#include "random/RandomSource.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> words) : m_words(std::move(words)) {}

    std::size_t WordsDrawn() const { return m_drawn; }

    // A word that Random(n) accepts and maps to index (for n up to 2^31).
    static std::uint32_t WordFor(std::uint32_t index, std::uint32_t n);

    // One accepted draw of Random(n) that gives index. RandomBoolean is Random(2):
    // {0, 2} is true and {1, 2} is false.
    struct Draw {
        std::uint32_t index;
        std::uint32_t n;
    };
    // The words of a script of draws, in order: Draws({{2, 3}, {0, 3}}) gives 2, then 0.
    static std::vector<std::uint32_t> Draws(std::initializer_list<Draw> draws);

protected:
    std::span<const std::uint32_t> NextBlock() override;

private:
    std::vector<std::uint32_t> m_words;
    std::size_t m_drawn = 0;
};
