#pragma once
// Pearson's chi-square statistic of observed counts against expected ones.

#include <span>

double ChiSquare(std::span<const double> observed, std::span<const double> expected);
