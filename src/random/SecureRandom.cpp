#include "random/SecureRandom.h"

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
    sodium_memzero(m_block.data(), sizeof m_block);
}

std::span<const std::uint32_t> SecureRandom::NextBlock() {
    randombytes_buf(m_block.data(), sizeof m_block);
    return m_block;
}

RandomSource& DefaultRandomSource() {
    static SecureRandom source;
    return source;
}
