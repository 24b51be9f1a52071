/*
 * Points the reading range at the source's next block without copying, and throws on an empty one.
 */
#include "random/RandomSource.h"

#include <stdexcept>

void RandomSource::Refill() {
    const std::span<const std::uint32_t> block = NextBlock();
    if (block.empty()) {
        throw std::logic_error("random source produced an empty block");
    }
    m_next = block.data();
    m_end = block.data() + block.size();
}
