/*
 * Serves 32-bit words out of blocks and shapes them into draws below a bound, booleans and ranges.
 */
#include "RandomSource.h"

#include <algorithm>
#include <stdexcept>

void RandomSource::Refill() {
    const std::span<const std::uint32_t> block = NextBlock();
    if (block.empty()) {
        throw std::logic_error("random source produced an empty block");
    }
    m_next = block.data();
    m_end = block.data() + block.size();
}

std::uint32_t Random(RandomSource& source, std::uint32_t n) {
    return UnbiasedBelow<std::uint32_t, std::uint64_t>([&source] { return source.NextWord(); }, n);
}

bool RandomBoolean(RandomSource& source) {
    return Random(source, 2) == 0;
}

std::int32_t RandomInRange(RandomSource& source, std::int32_t a, std::int32_t b) {
    // Taken in 64 bits because the distance between two int32 values can reach 2^32 - 1. The
    // bounds may come in either order: 5 and 3 give lo 3, size 3 and offsets 0 to 2.
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    const std::uint64_t size = static_cast<std::uint64_t>(hi - lo) + 1;
    // Only the whole 32-bit range has 2^32 members; every word then maps to itself.
    const std::uint32_t offset =
        size > UINT32_MAX ? source.NextWord() : Random(source, static_cast<std::uint32_t>(size));
    return static_cast<std::int32_t>(lo + offset);
}
