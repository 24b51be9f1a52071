// Site rules on the hot paths: the maximal batch (1000 passwords of 1000 characters)
// under four required classes with at most two alike in a row (and with one of them
// required twice), beside the same batch without rules, and the exact strength of
// such rules, which the window recomputes on every keystroke.

#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"

#include <benchmark/benchmark.h>

namespace {

const QString kFourClasses = QStringLiteral(
    "required: lower; required: upper; required: digit; required: special; max-consecutive: 2");
// Two digits, as sites that need two of a kind write it.
const QString kFourClassesOneTwice = kFourClasses + QStringLiteral("; required: digit");

PasswordParameters MaximalBatch(bool rules, bool repeated = false) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.NumberOfPasswords = 1000;
    parameters.PasswordRules = rules ? (repeated ? kFourClassesOneTwice : kFourClasses) : QString();
    return parameters;
}

// rules: 0 none, 1 the four classes (the counter kept from the batch before), 2 the
// same with a counter built for every batch (the length alternates between 1000 and
// 999, so the kept one never serves), 3 and 4 as 1 and 2 with digits required twice.
void BM_MaximalSiteRulesBatch(benchmark::State& state) {
    const std::int64_t rules = state.range(0);
    PasswordParameters parameters = MaximalBatch(rules != 0, rules >= 3);
    const bool fresh = rules == 2 || rules == 4;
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
    ->Arg(3)
    ->Arg(4)
    ->ArgName("rules")
    ->Unit(benchmark::kMillisecond);

// Built afresh each time (the length alternates), as after every keystroke that
// changes the rules or the length; the second argument 1 requires digits twice.
void BM_SiteRulesStrength(benchmark::State& state) {
    PasswordParameters parameters = MaximalBatch(true, state.range(1) != 0);
    const auto length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        parameters.PasswordLength = parameters.PasswordLength == length ? length - 1 : length;
        benchmark::DoNotOptimize(PasswordBits(parameters));
    }
}
BENCHMARK(BM_SiteRulesStrength)
    ->Args({20, 0})
    ->Args({1000, 0})
    ->Args({20, 1})
    ->Args({1000, 1})
    ->ArgNames({"length", "repeated"})
    ->Unit(benchmark::kMillisecond);

} // namespace
