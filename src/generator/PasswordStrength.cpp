#include "generator/PasswordStrength.h"

#include "generator/EveryClass.h"
#include "generator/ParameterHints.h"
#include "generator/PasswordBatch.h"
#include "generator/TPwdGenCase.h"
#include "generator/TPwdGenWords.h"
#include "i18n/ResourceStrings.h"
#include "parameters/WindowLimits.h"
#include "random/Mt19937.h"
#include "siterules/SiteRulesSetup.h"
#include "text/CodePoints.h"

#include <cmath>
#include <map>
#include <tuple>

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

// The entropy of where the digit and the symbol land among n words. Each goes to a
// side of a word (2n places) and, when both take the same place, their insertion
// order shows. Without a delimiter the end of one word and the start of the next
// are one position of the phrase, so those places merge; there, a digit at the end
// of the one word and a symbol at the start of the next read as the digit first.
double PlacementBits(int n, bool joined) {
    const int places = 2 * n;
    // Place 2i is the start of word i, 2i+1 its end; joined, they sit at i and i+1.
    const auto position = [joined](int place) { return joined ? (place + 1) / 2 : place; };
    std::map<std::tuple<int, int, int>, double> outcomes; // digit, symbol, which first
    const double each = 1.0 / (static_cast<double>(places) * places);
    for (int digit = 0; digit < places; ++digit) {
        for (int symbol = 0; symbol < places; ++symbol) {
            const int at = position(digit);
            if (at != position(symbol)) {
                outcomes[{at, position(symbol), 0}] += each;
            } else if (digit == symbol) {
                outcomes[{at, at, 1}] += each / 2;
                outcomes[{at, at, 2}] += each / 2;
            } else {
                outcomes[{at, at, digit < symbol ? 1 : 2}] += each;
            }
        }
    }
    return EntropyOfCounts(outcomes);
}

} // namespace

double PasswordBits(const PasswordParameters& parameters) {
    if (parameters.GeneratorType == gtWords) {
        QStringList words;
        try {
            words = WordListOf(parameters);
        } catch (const UserError&) {
            // No list, or one that cannot be read: no pass phrase, no strength.
        }
        return PassPhraseBits(parameters, words);
    }
    if (UsesSiteRules(parameters)) {
        return SiteRulesBits(parameters);
    }
    return CharacterPasswordBits(parameters, CharacterSetOf(parameters));
}

double CharacterPasswordBits(const PasswordParameters& parameters, const QString& characterSet) {
    const std::int32_t kept = KeptCharacterCount(
        parameters.UseCustomFormat, parameters.CustomFormat, parameters.PasswordLength);
    if (parameters.UseEveryClass) {
        if (!EmptiedKinds(parameters).isEmpty()) {
            return 0; // refused: an emptied kind cannot be held
        }
        // The passwords that hold every class, each as likely as among the free draws.
        const QList<std::u32string> classes = CharacterClassesOf(CharacterSetOptionsOf(parameters));
        const EveryClassOdds odds =
            EveryClassOddsOf(characterSet, classes, kept, parameters.EveryClassCount);
        const bool served =
            EveryClassServiceOf(odds, kept, parameters.PasswordLength) == EveryClassService::Served;
        return served ? odds.Bits : 0; // a refused request yields no password
    }
    std::map<char32_t, double> counts;
    for (const char32_t member : ToCodePoints(characterSet)) {
        counts[member] += 1;
    }
    return EntropyOfCounts(counts) * static_cast<double>(kept);
}

double SiteRulesBits(const PasswordParameters& parameters) {
    try {
        const SiteRulesSetup setup = SiteRulesSetupOf(parameters);
        return SiteRulesCounterOf(setup, setup.Length)->Log2Count(setup.Length);
    } catch (const GenerationError&) {
        return 0; // refused rules yield no password
    }
}

double PassPhraseBits(const PasswordParameters& parameters, const QStringList& words) {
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
        // Where the digit and the symbol go, then the digit and the symbol themselves.
        bits += PlacementBits(parameters.NumberOfWords, parameters.WordDelimiter.isEmpty()) +
                std::log2(static_cast<double>(kWordDigits.size())) +
                std::log2(static_cast<double>(kWordSymbols.size()));
    }
    return bits;
}

StrengthQuality StrengthQualityOf(double bits) {
    if (bits < 40) {
        return StrengthQuality::Poor;
    }
    if (bits < 75) {
        return StrengthQuality::Weak;
    }
    if (bits < 100) {
        return StrengthQuality::Good;
    }
    return StrengthQuality::Excellent;
}

bool CanMakePasswords(const PasswordParameters& parameters) {
    try {
        Mt19937 unused;
        BuildPasswordGenerator(WithinWindowLimits(parameters), unused);
        return true;
    } catch (const UserError&) {
        return false;
    }
}

QString StrengthQualityName(StrengthQuality quality) {
    switch (quality) {
    case StrengthQuality::Poor:
        return ResourceText(rsStrengthPoor);
    case StrengthQuality::Weak:
        return ResourceText(rsStrengthWeak);
    case StrengthQuality::Good:
        return ResourceText(rsStrengthGood);
    case StrengthQuality::Excellent:
        return ResourceText(rsStrengthExcellent);
    }
    return {};
}
