// Hot paths of generation: the bare cost of secure draws, the maximal character
// batch (1000 passwords of 1000 characters) and the custom format.

#include "generator/PasswordBatch.h"
#include "generator/uPasswordFormat.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SecureDraws1e6(benchmark::State& state) {
    RandomSource& source = DefaultRandomSource();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (int index = 0; index < 1'000'000; ++index) {
            sum += source.NextWord();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SecureDraws1e6)->Unit(benchmark::kMillisecond);

void BM_MaximalCharacterBatch(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults(); // the default set of 63 characters
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.NumberOfPasswords = 1000;
    parameters.UseCustomFormat = state.range(0) != 0;
    parameters.CustomFormat = QStringLiteral("{8-4-4-4-*}");
    for (auto _ : state) {
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_MaximalCharacterBatch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("format")
    ->Unit(benchmark::kMillisecond);

void BM_FormatPassword(benchmark::State& state) {
    const QString password(static_cast<qsizetype>(state.range(0)), QLatin1Char('x'));
    const QString pattern = QStringLiteral("{8-4-4-4-*}");
    for (auto _ : state) {
        QString formatted = FormatPassword(pattern, password);
        benchmark::DoNotOptimize(formatted.data());
    }
}
BENCHMARK(BM_FormatPassword)->Arg(32)->Arg(1000);

// A pattern of the given size in code points: one-character groups between literals.
QString LongPattern(qsizetype size) {
    QString pattern;
    pattern.reserve(size);
    while (pattern.size() < size) {
        pattern += QStringLiteral("1-");
    }
    return pattern;
}

// Parsing grows with the pattern, no faster: 1 and 2 MiB of pattern.
void BM_ParseLongFormat(benchmark::State& state) {
    const QString pattern = LongPattern(state.range(0));
    for (auto _ : state) {
        TPwdFormat format = ParsePasswordFormat(pattern, 1000);
        benchmark::DoNotOptimize(format.Holders.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongFormat)->Arg(1 << 20)->Arg(1 << 21)->Unit(benchmark::kMillisecond);

// A batch with a 1 MiB pattern parses it once, not once per password.
void BM_BatchWithLongFormat(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.NumberOfPasswords = static_cast<int>(state.range(0));
    parameters.UseCustomFormat = true;
    parameters.CustomFormat = LongPattern(1 << 20);
    for (auto _ : state) {
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_BatchWithLongFormat)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
