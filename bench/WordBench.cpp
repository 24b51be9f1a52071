// Pass phrases: reading the shipped English list, the maximal word batch (1000 pass
// phrases of 100 words) from it, and the strength of 100 words as the window first
// asks for it (goal: under 50 ms).

#include "generator/PassPhraseStrength.h"
#include "generator/PasswordBatch.h"
#include "generator/TPwdGenCase.h"
#include "random/SecureRandom.h"
#include "wordlists/WordLists.h"

#include <benchmark/benchmark.h>

namespace {

// The folder macro must expand to a string literal, since it is joined to the file name at compile
// time.
const QString kEnglish = QStringLiteral(BRINDLE_WORDS_FOLDER "/English.wordlist");

void BM_LoadEnglishWordList(benchmark::State& state) {
    // One list serves all rounds, so from the second round on the load is handed a list that is
    // already filled.
    QStringList words;
    for (auto _ : state) {
        LoadWordList(kEnglish, words);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_LoadEnglishWordList)->Unit(benchmark::kMicrosecond);

void BM_MaximalWordBatch(benchmark::State& state) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtWords;
    parameters.NumberOfWords = 100;
    parameters.WordDelimiter = QStringLiteral("-");
    // The benchmark argument is the case constant itself, as registered below, not an index into a
    // table.
    parameters.WordCase = static_cast<int>(state.range(0));
    parameters.WordListName = kEnglish;
    for (auto _ : state) {
        // The generator is built inside the loop, so its construction counts in the time along
        // with the 1000 phrases.
        const auto generator = BuildPasswordGenerator(parameters, DefaultRandomSource());
        QString text = GeneratePasswordList(*generator, 1000);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_MaximalWordBatch)
    ->Arg(pgcNone)
    ->Arg(pwcCapitalize)
    ->ArgName("case")
    ->Unit(benchmark::kMillisecond);

// English holds drop-down and yo-yo, so its words alone do not settle how the text
// reads; with the digit and symbol every delimiter needs the full decodability test.
void BM_PassPhraseStrength(benchmark::State& state) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtWords;
    parameters.NumberOfWords = 100;
    parameters.WordDelimiter = state.range(0) == 0 ? QStringLiteral("-") : QStringLiteral(" ");
    parameters.AddRandomDigitAndSymbol = state.range(1) != 0;
    QStringList words;
    LoadWordList(kEnglish, words);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PassPhraseFigure(parameters, words).Bits);
    }
}
BENCHMARK(BM_PassPhraseStrength)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"space", "digitSymbol"})
    ->Unit(benchmark::kMillisecond);

} // namespace
