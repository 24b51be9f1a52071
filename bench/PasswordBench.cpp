// Hot paths of generation: the bare cost of secure draws, the maximal character
// batch (1000 passwords of 1000 characters), with and without every class, the
// worst redraws the every-class option allows, its strength, and the custom format.

#include "generator/EveryClass.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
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

// The same maximal batch with every class asked for: with 1000 characters a class
// is all but never missing, so the cost is the check of each password.
void BM_MaximalEveryClassBatch(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.NumberOfPasswords = 1000;
    parameters.UseEveryClass = true;
    for (auto _ : state) {
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_MaximalEveryClassBatch)->Unit(benchmark::kMillisecond);

// Rare classes beside many custom characters: a, B and 7 alone in their classes,
// or 7 alone beside 9,400 custom characters.
PasswordParameters RareClasses(int customCharacters, bool letters) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.UseEveryClass = true;
    parameters.UseLowerLetters = parameters.UseUpperLetters = letters;
    parameters.DoubleDigitProbability = false;
    parameters.NumberOfPasswords = 1000;
    parameters.UseCustomChars = true;
    for (char16_t c = u'\u4E00'; c < u'\u4E00' + customCharacters; ++c) {
        parameters.CustomChars += QChar(c);
    }
    parameters.UseExcludeChars = true;
    parameters.ExcludeChars =
        QStringLiteral("bcdefghijklmnopqrstuvwxyzACDEFGHIJKLMNOPQRSTUVWXYZ012345689");
    return parameters;
}

// The expected characters drawn per password, redraws included.
double ExpectedDraws(const PasswordParameters& parameters) {
    const std::int32_t kept = KeptCharacterCount(
        parameters.UseCustomFormat, parameters.CustomFormat, parameters.PasswordLength);
    const EveryClassOdds odds = EveryClassOddsOf(
        CharacterSetOf(parameters), CharacterClassesOf(CharacterSetOptionsOf(parameters)), kept);
    return parameters.PasswordLength / odds.Probability;
}

// The worst redraws allowed: the shortest password the rare classes are served at
// (about kMaximalExpectedDraws characters drawn per password), for short passwords
// of four classes and for the longest passwords with one rare class.
void BM_WorstAllowedRedraws(benchmark::State& state) {
    const bool shortPasswords = state.range(0) == 0;
    PasswordParameters parameters =
        shortPasswords ? RareClasses(60, true) : RareClasses(9400, false);
    parameters.PasswordLength = shortPasswords ? 1 : 1000;
    while (ExpectedDraws(parameters) > kMaximalExpectedDraws) {
        ++parameters.PasswordLength;
    }
    for (auto _ : state) {
        QByteArray batch = GeneratePasswordBatch(parameters, DefaultRandomSource());
        benchmark::DoNotOptimize(batch.data());
    }
    state.counters["length"] = parameters.PasswordLength;
    state.counters["draws_per_password"] = ExpectedDraws(parameters);
}
BENCHMARK(BM_WorstAllowedRedraws)->Arg(0)->Arg(1)->ArgName("long")->Unit(benchmark::kMillisecond);

// The strength label follows every keystroke: with every class, the longest password
// and a set of 30,000 custom characters beside the default classes.
void BM_EveryClassStrength(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    PasswordParameters parameters = settings;
    parameters.PasswordLength = 1000;
    parameters.UseEveryClass = true;
    parameters.UseCustomChars = state.range(0) != 0;
    for (char16_t c = u'\u4E00'; c < u'\u4E00' + 30000; ++c) {
        parameters.CustomChars += QChar(c);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PasswordBits(parameters));
    }
}
BENCHMARK(BM_EveryClassStrength)->Arg(0)->Arg(1)->ArgName("custom")->Unit(benchmark::kMillisecond);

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
