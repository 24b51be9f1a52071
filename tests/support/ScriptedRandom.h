#pragma once
// A random source that yields a given list of words, one block per word, so tests
// can state exact outcomes and count how many words each operation took.

#include "random/RandomSource.h"

#include <cstddef>
#include <vector>

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> words) : m_words(std::move(words)) {}

    std::size_t WordsDrawn() const { return m_drawn; }

    // A word that Random(n) accepts and maps to index (for n up to 2^31).
    static std::uint32_t WordFor(std::uint32_t index, std::uint32_t n);

protected:
    std::span<const std::uint32_t> NextBlock() override;

private:
    std::vector<std::uint32_t> m_words;
    std::size_t m_drawn = 0;
};
