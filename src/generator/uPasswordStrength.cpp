#include "uPasswordStrength.h"

#include "Mt19937.h"
#include "TPwdGenCase.h"
#include "TPwdGenCharacters.h"
#include "text/uTrim.h"
#include "uCodePoints.h"
#include "uPasswordBatch.h"
#include "uPasswordFormat.h"
#include "wordlists/uWordLists.h"

#include <cmath>
#include <map>

namespace {

// The entropy of the distribution given by how often each outcome occurs.
template <typename Counts> double EntropyOfCounts(const Counts& counts) {
    double total = 0;
    for (const auto& [outcome, count] : counts) {
        total += count;
    }
    double bits = 0;
    for (const auto& [outcome, count] : counts) {
        if (count > 0) {
            const double p = count / total;
            bits -= p * std::log2(p);
        }
    }
    return bits;
}

} // namespace

double PasswordBits(const TPasswordParameters& parameters) {
    if (parameters.GeneratorType == gtWords) {
        QStringList words;
        const QString name = TrimControlsAndBlanks(parameters.WordListName);
        try {
            if (!name.isEmpty()) {
                LoadWordList(ResolveWordListFileName(name), words);
            }
        } catch (const WordListError&) {
            words.clear();
        }
        return PassPhraseBits(parameters, words);
    }
    Mt19937 neverDrawn; // assembling the character set draws nothing
    TPwdGenCharacters generator(neverDrawn);
    ConfigureCharacterGenerator(generator, parameters);
    return CharacterPasswordBits(parameters, generator.GetCharacters());
}

double CharacterPasswordBits(const TPasswordParameters& parameters, const QString& characterSet) {
    std::map<char32_t, double> counts;
    for (const char32_t member : ToCodePoints(characterSet)) {
        counts[member] += 1;
    }
    std::int64_t kept = std::max(parameters.PasswordLength, 0);
    if (parameters.UseCustomFormat) {
        std::int64_t placed = 0;
        for (const TPwdFmtHolder& holder :
             ParsePasswordFormat(parameters.CustomFormat, parameters.PasswordLength).Holders) {
            placed += holder.Count;
        }
        kept = std::min(kept, placed);
    }
    return EntropyOfCounts(counts) * static_cast<double>(kept);
}

double PassPhraseBits(const TPasswordParameters& parameters, const QStringList& words) {
    if (words.isEmpty() || parameters.NumberOfWords <= 0) {
        return 0;
    }
    // The case is applied through the generator's own function; the random case
    // splits each line's weight evenly between its lower- and upper-case forms.
    Mt19937 unused;
    std::map<QString, double> outcomes;
    for (const QString& word : words) {
        if (parameters.WordCase == pgcRandom) {
            outcomes[word.toLower()] += 0.5;
            outcomes[word.toUpper()] += 0.5;
        } else {
            outcomes[ApplyWordCase(word, parameters.WordCase, unused)] += 1;
        }
    }
    const double n = parameters.NumberOfWords;
    double bits = EntropyOfCounts(outcomes) * n;
    if (parameters.AddRandomDigitAndSymbol) {
        // The digit's and the symbol's word and side, each of 2n places; the order of
        // the two insertions tells only when both land on the same side of the same
        // word (probability 1/2n); then the digit and the symbol themselves.
        bits += 2 * std::log2(2 * n) + 1 / (2 * n) + std::log2(10.0) + std::log2(30.0);
    }
    return bits;
}
