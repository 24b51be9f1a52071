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

// rules: 0 none, 1 the four classes (the counter kept from the batch before), 2 the
// same with a counter built for every batch (the length alternates between 1000 and
// 999, so the kept one never serves).
void BM_MaximalSiteRulesBatch(benchmark::State& state) {
    PasswordParameters parameters = MaximalBatch(state.range(0) != 0);
    const bool fresh = state.range(0) == 2;
    for (auto _ : state) {
        if (fresh) {
            parameters.PasswordLength = parameters.PasswordLength == 1000 ? 999 : 1000;
        }
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_MaximalSiteRulesBatch)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("rules")
    ->Unit(benchmark::kMillisecond);

// Built afresh each time (the length alternates), as after every keystroke that
// changes the rules or the length.
void BM_SiteRulesStrength(benchmark::State& state) {
    PasswordParameters parameters = MaximalBatch(true);
    const auto length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        parameters.PasswordLength = parameters.PasswordLength == length ? length - 1 : length;
        benchmark::DoNotOptimize(PasswordBits(parameters));
    }
}
BENCHMARK(BM_SiteRulesStrength)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
