// Site rules on the hot paths: the maximal batch (1000 passwords of 1000 characters)
// under four required classes with at most two alike in a row, beside the same batch
// without rules, and the exact strength of such rules, which the window recomputes
// on every keystroke.

#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"

#include <benchmark/benchmark.h>

namespace {

const QString kFourClasses = QStringLiteral(
    "required: lower; required: upper; required: digit; required: special; max-consecutive: 2");

PasswordParameters MaximalBatch(bool rules) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.NumberOfPasswords = 1000;
    parameters.PasswordRules = rules ? kFourClasses : QString();
    return parameters;
}

void BM_MaximalSiteRulesBatch(benchmark::State& state) {
    const PasswordParameters parameters = MaximalBatch(state.range(0) != 0);
    for (auto _ : state) {
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_MaximalSiteRulesBatch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("rules")
    ->Unit(benchmark::kMillisecond);

void BM_SiteRulesStrength(benchmark::State& state) {
    PasswordParameters parameters = MaximalBatch(true);
    parameters.PasswordLength = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordBits(parameters));
    }
}
BENCHMARK(BM_SiteRulesStrength)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
