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
        const auto generator = BuildPasswordGenerator(parameters, DefaultRandomSource());
        QString text = GeneratePasswordList(*generator, parameters.NumberOfPasswords);
        benchmark::DoNotOptimize(text.data());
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

} // namespace
