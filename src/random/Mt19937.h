#pragma once
// The 32-bit Mersenne Twister with its published parameters and seeding: a
// deterministic source for tests and reproducible examples, never for real passwords.

#include "random/RandomSource.h"

#include <array>
#include <random>

class Mt19937 final : public RandomSource {
public:
    explicit Mt19937(std::uint32_t seed = 5489u);

protected:
    std::span<const std::uint32_t> NextBlock() override;

private:
    std::mt19937 m_engine;
    std::array<std::uint32_t, 624> m_block{};
};
