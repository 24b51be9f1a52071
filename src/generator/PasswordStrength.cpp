#include "generator/PasswordStrength.h"

#include "generator/EveryClass.h"
#include "generator/PasswordBatch.h"
#include "generator/SiteRulesSetup.h"
#include "generator/TPwdGenCase.h"
#include "generator/TPwdGenWords.h"
#include "i18n/ResourceStrings.h"
#include "random/Mt19937.h"
#include "text/CodePoints.h"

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
        // The passwords that hold every class, each as likely as among the free draws.
        const QList<std::u32string> classes = CharacterClassesOf(CharacterSetOptionsOf(parameters));
        const EveryClassOdds odds = EveryClassOddsOf(characterSet, classes, kept);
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
        // The digit's and the symbol's word and side, each of 2n places; the order of
        // the two insertions tells only when both land on the same side of the same
        // word (probability 1/2n); then the digit and the symbol themselves.
        bits += 2 * std::log2(2 * n) + 1 / (2 * n) +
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
