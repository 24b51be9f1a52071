#pragma once
// The source that real passwords are drawn from: libsodium's ChaCha20 generator,
// keyed and re-keyed from the operating system, read in blocks of 4 KiB.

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
    std::array<std::uint32_t, 1024> m_block{};
};

// The process-wide secure source, created on first use. Throws RandomSourceError
// (again on every later call) when it cannot be created.
RandomSource& DefaultRandomSource();
