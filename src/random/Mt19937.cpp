/*
 * Fills each block with the engine's next 624 outputs, repeatable from the seed.
 */
#include "random/Mt19937.h"

#include <algorithm>

Mt19937::Mt19937(std::uint32_t seed) : m_engine(seed) {}

std::span<const std::uint32_t> Mt19937::NextBlock() {
    std::generate(m_block.begin(), m_block.end(), [this] { return m_engine(); });
    return m_block;
}
