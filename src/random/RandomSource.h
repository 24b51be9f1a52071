#pragma once
// The source of every random choice: a stream of 32-bit words, and the three
// operations built on it that the generators use (each takes exactly one accepted word).

#include <algorithm>
#include <cstdint>
#include <span>

class RandomSource {
public:
    RandomSource() = default;
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;
    virtual ~RandomSource() = default;

    // The next 32-bit word of the stream. Words come in blocks so that one draw
    // costs an indexed read rather than a virtual call or a system call.
    std::uint32_t NextWord() {
        if (m_next == m_end) {
            Refill();
        }
        return *m_next++;
    }

protected:
    // Produces the next block of words, in stream order. The span stays valid
    // until the next call; it must not be empty.
    virtual std::span<const std::uint32_t> NextBlock() = 0;

private:
    void Refill();

    const std::uint32_t* m_next = nullptr;
    const std::uint32_t* m_end = nullptr;
};

// An integer in 0 .. n-1 for n >= 1, from words of any unsigned width W: the upper
// half of x * n for the next accepted word x. A word whose product's lower half
// falls below 2^W mod n would give some results one extra chance and is rejected
// (Lemire's method), so every result is exactly equally likely. Written for any
// width so that the 32-bit draw can be checked exhaustively at a smaller one.
template <typename Word, typename Wide, typename NextWord>
Word UnbiasedBelow(NextWord&& nextWord, Word n) {
    static_assert(sizeof(Wide) == 2 * sizeof(Word));
    constexpr int kBits = 8 * sizeof(Word);
    Wide product = static_cast<Wide>(static_cast<Wide>(nextWord()) * n);
    auto low = static_cast<Word>(product);
    if (low < n) {
        const auto threshold = static_cast<Word>(static_cast<Word>(Word{0} - n) % n);
        while (low < threshold) {
            product = static_cast<Wide>(static_cast<Wide>(nextWord()) * n);
            low = static_cast<Word>(product);
        }
    }
    return static_cast<Word>(product >> kBits);
}

// An integer in 0 .. n-1 for n >= 1: UnbiasedBelow over the source's 32-bit words.
// Inline, because a password character costs little more than this one draw.
inline std::uint32_t Random(RandomSource& source, std::uint32_t n) {
    return UnbiasedBelow<std::uint32_t, std::uint64_t>([&source] { return source.NextWord(); }, n);
}

// True exactly when Random(2) is 0, that is when the top bit of the accepted word is clear.
inline bool RandomBoolean(RandomSource& source) {
    return Random(source, 2) == 0;
}

// A value from the closed range between a and b, given in either order: the
// smaller plus Random(larger - smaller + 1).
inline std::int32_t RandomInRange(RandomSource& source, std::int32_t a, std::int32_t b) {
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    const auto size = static_cast<std::uint64_t>(hi - lo) + 1;
    // Only the whole 32-bit range has 2^32 members; every word then maps to itself.
    const std::uint32_t offset =
        size > UINT32_MAX ? source.NextWord() : Random(source, static_cast<std::uint32_t>(size));
    return static_cast<std::int32_t>(lo + offset);
}
