#include "generator/PasswordStrength.h"

#include "generator/EveryClass.h"
#include "generator/ParameterHints.h"
#include "generator/PassPhraseStrength.h"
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
#include <vector>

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

// The likeliest kept characters that hold every class, as log2 of their probability
// among free draws: each position takes the heaviest member that serves the classes
// still missing, followed over the sets of classes met so far.
double LikeliestEveryClassLog2(const QString& characterSet, const QList<std::u32string>& classes,
                               std::int32_t kept) {
    std::map<char32_t, double> counts;
    double total = 0;
    for (const char32_t member : ToCodePoints(characterSet)) {
        counts[member] += 1;
        total += 1;
    }
    // The heaviest member for each set of classes it belongs to: no other can do better.
    std::map<unsigned, double> heaviest;
    for (const auto& [member, count] : counts) {
        unsigned mask = 0;
        for (qsizetype index = 0; index < classes.size(); ++index) {
            if (classes[index].find(member) != std::u32string::npos) {
                mask |= 1U << index;
            }
        }
        heaviest[mask] = std::max(heaviest[mask], std::log2(count / total));
    }
    const unsigned all = (1U << classes.size()) - 1;
    std::vector<double> best(all + 1, -INFINITY);
    best[0] = 0;
    for (std::int32_t position = 0; position < kept; ++position) {
        std::vector<double> next(all + 1, -INFINITY);
        for (unsigned met = 0; met <= all; ++met) {
            for (const auto& [mask, log2p] : heaviest) {
                next[met | mask] = std::max(next[met | mask], best[met] + log2p);
            }
        }
        best = std::move(next);
    }
    return best[all];
}

} // namespace

StrengthFigure PasswordFigure(const PasswordParameters& parameters) {
    if (parameters.GeneratorType == gtWords) {
        QStringList words;
        try {
            words = WordListOf(parameters);
        } catch (const UserError&) {
            // No list, or one that cannot be read: no pass phrase, no strength.
        }
        return PassPhraseFigure(parameters, words);
    }
    if (UsesSiteRules(parameters)) {
        // Every password that meets the rules is as likely as the others.
        const double bits = SiteRulesBits(parameters);
        return {bits, false, bits, false};
    }
    return CharacterPasswordFigure(parameters, CharacterSetOf(parameters));
}

double PasswordBits(const PasswordParameters& parameters) {
    return PasswordFigure(parameters).Bits;
}

double CharacterPasswordBits(const PasswordParameters& parameters, const QString& characterSet) {
    return CharacterPasswordFigure(parameters, characterSet).Bits;
}

StrengthFigure CharacterPasswordFigure(const PasswordParameters& parameters,
                                       const QString& characterSet) {
    const std::int32_t kept = KeptCharacterCount(
        parameters.UseCustomFormat, parameters.CustomFormat, parameters.PasswordLength);
    if (parameters.UseEveryClass) {
        if (!EmptiedKinds(parameters).isEmpty()) {
            return {}; // refused: an emptied kind cannot be held
        }
        // The passwords that hold every class, each as likely as among the free draws.
        const QList<std::u32string> classes = CharacterClassesOf(CharacterSetOptionsOf(parameters));
        const EveryClassOdds odds =
            EveryClassOddsOf(characterSet, classes, kept, parameters.EveryClassCount);
        const bool served =
            EveryClassServiceOf(odds, kept, parameters.PasswordLength) == EveryClassService::Served;
        if (!served) {
            return {}; // a refused request yields no password
        }
        // Given that it holds every class, a password is its free odds over those of
        // holding every class.
        const double likeliest =
            LikeliestEveryClassLog2(characterSet, classes, kept) - std::log2(odds.Probability);
        return {odds.Bits, false, -likeliest, false};
    }
    std::map<char32_t, double> counts;
    double heaviest = 0;
    for (const char32_t member : ToCodePoints(characterSet)) {
        heaviest = std::max(heaviest, counts[member] += 1);
    }
    const double total = static_cast<double>(ToCodePoints(characterSet).size());
    const double minEntropy = heaviest > 0 ? -std::log2(heaviest / total) * kept : 0;
    return {EntropyOfCounts(counts) * static_cast<double>(kept), false, minEntropy, false};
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
    return PassPhraseFigure(parameters, words).Bits;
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
