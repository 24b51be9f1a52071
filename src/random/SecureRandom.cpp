#include "random/SecureRandom.h"

#include <algorithm>
#include <mutex>
#include <sodium.h>

namespace {

void InitialiseSodium() {
    static std::once_flag implementationChosen;
    // The ChaCha20 implementation reads the OS generator only to key itself,
    // instead of once per request; it must be chosen before sodium_init.
    std::call_once(implementationChosen,
                   [] { randombytes_set_implementation(&randombytes_internal_implementation); });
    if (sodium_init() < 0) {
        throw RandomSourceError(
            QStringLiteral("The secure random number generator could not be initialised."));
    }
}

} // namespace

SecureRandom::SecureRandom() {
    InitialiseSodium();
}

SecureRandom::~SecureRandom() {
    // Only what was filled: the rest was never touched, and a short run need not
    // fault in the whole block to wipe it.
    sodium_memzero(m_block.data(), m_wordsWritten * sizeof m_block[0]);
}

std::span<const std::uint32_t> SecureRandom::NextBlock() {
    const std::span<std::uint32_t> block(m_block.data(), m_blockWords);
    randombytes_buf(block.data(), block.size_bytes());
    m_wordsWritten = std::max(m_wordsWritten, block.size());
    m_blockWords = m_block.size();
    return block;
}

RandomSource& DefaultRandomSource() {
    static SecureRandom source;
    return source;
}
