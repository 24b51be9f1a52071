// The password list commands: the duplicate check on 100,000 lines, and the three
// case conversions on the maximal list (1000 lines of 1000 characters).

#include "generator/TPwdGenCharacters.h"
#include "generator/ufunctions.h"
#include "random/SecureRandom.h"

#include <benchmark/benchmark.h>

namespace {

// The set has 57 characters, so two of the 100,000 lines of 16 are all but never equal: the
// duplicate check is timed on a list without duplicates.
QStringList RandomLines(int count, int length) {
    QStringList lines;
    const QString set = QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    for (int index = 0; index < count; ++index) {
        lines.append(RandomStringUTF8(length, set, DefaultRandomSource()));
    }
    return lines;
}

void BM_CheckUniqueLines100k(benchmark::State& state) {
    // Built before the loop, so the secure draws stay out of the measured time.
    const QStringList lines = RandomLines(100'000, 16);
    for (auto _ : state) {
        QString duplicate;
        benchmark::DoNotOptimize(CheckUniqueLines(lines, true, duplicate));
    }
}
BENCHMARK(BM_CheckUniqueLines100k)->Unit(benchmark::kMillisecond);

void BM_CaseConversionMaximalList(benchmark::State& state) {
    const QStringList lines = RandomLines(1000, 1000);
    for (auto _ : state) {
        // The conversions change the list in place, so each round starts again from the untouched
        // lines. The strings are implicitly shared, so copying their characters falls into the
        // timed conversion.
        QStringList converted = lines;
        switch (state.range(0)) {
        case 0:
            LinesToUpperCase(converted);
            break;
        case 1:
            LinesToLowerCase(converted);
            break;
        // Argument 2 lands here; its time includes the random draws.
        default:
            LinesToRandomCase(converted, DefaultRandomSource());
            break;
        }
        benchmark::DoNotOptimize(converted.data());
    }
}
BENCHMARK(BM_CaseConversionMaximalList)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("upper0_lower1_random2")
    ->Unit(benchmark::kMillisecond);

} // namespace
