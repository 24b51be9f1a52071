#pragma once
// The source that real passwords are drawn from: libsodium's ChaCha20 generator,
// keyed and re-keyed from the operating system. It is read in blocks: 4 KiB first,
// enough for any single password, then 64 KiB, so that a large batch asks for
// fewer blocks (each costs a system call, a getpid that guards against fork).

#include "random/RandomSource.h"
#include "text/UserError.h"

#include <array>

// Raised when the secure source cannot be set up; generation is refused, never
// served from a weaker source.
class RandomSourceError : public UserError {
public:
    using UserError::UserError;
};

class SecureRandom final : public RandomSource {
public:
    // Throws RandomSourceError when libsodium cannot initialise.
    SecureRandom();
    ~SecureRandom() override;

protected:
    std::span<const std::uint32_t> NextBlock() override;

private:
    static constexpr std::size_t kFirstBlockWords = 1024;

    std::array<std::uint32_t, 16384> m_block{};
    std::size_t m_blockWords = kFirstBlockWords;
    std::size_t m_wordsWritten = 0; // the most of the block ever filled, to be wiped
};

// The process-wide secure source, created on first use. Throws RandomSourceError
// (again on every later call) when it cannot be created.
RandomSource& DefaultRandomSource();
