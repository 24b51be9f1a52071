/*
 * Sums, over the paired entries, the squared gap divided by the expected count; two empty lists
 * give 0.
 */
#include "ChiSquare.h"

#include <cstddef>
#include <stdexcept>

double ChiSquare(std::span<const double> observed, std::span<const double> expected) {
    if (observed.size() != expected.size()) {
        throw std::invalid_argument("ChiSquare: the two lists differ in size");
    }
    double statistic = 0;
    for (std::size_t index = 0; index < observed.size(); ++index) {
        const double difference = observed[index] - expected[index];
        // Observed 12 against expected 10 adds 4 / 10 = 0.4.
        statistic += difference * difference / expected[index];
    }
    return statistic;
}
