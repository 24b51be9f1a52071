#include "ScriptedRandom.h"

#include <stdexcept>

std::uint32_t ScriptedRandom::WordFor(std::uint32_t index, std::uint32_t n) {
    // The largest word that maps to index, ceil((index + 1) * 2^32 / n) - 1: its
    // product's lower half is at least 2^32 - n, never below 2^32 mod n, so it is accepted.
    const std::uint64_t word = (((std::uint64_t{index} + 1) << 32) + n - 1) / n - 1;
    return static_cast<std::uint32_t>(word);
}

std::vector<std::uint32_t> ScriptedRandom::Draws(std::initializer_list<Draw> draws) {
    std::vector<std::uint32_t> words;
    words.reserve(draws.size());
    for (const Draw& draw : draws) {
        words.push_back(WordFor(draw.index, draw.n));
    }
    return words;
}

std::span<const std::uint32_t> ScriptedRandom::NextBlock() {
    if (m_drawn == m_words.size()) {
        throw std::out_of_range("ScriptedRandom: the script has no more words");
    }
    return {&m_words[m_drawn++], 1};
}
