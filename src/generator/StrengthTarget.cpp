#include "generator/StrengthTarget.h"

#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "i18n/ResourceStrings.h"
#include "parameters/WindowLimits.h"
#include "random/Mt19937.h"
#include "siterules/SiteRulesSetup.h"

#include <cmath>
#include <functional>

namespace {

// A count that is exactly 2^bits may come out a hair below in floating point.
constexpr double kTolerance = 1e-9;

[[noreturn]] void Unreachable(double bits, double most) {
    throw GenerationError(FormatResourceText(
        rsStrengthUnreachable, {QString::number(bits), QString::number(most, 'f', 2)}));
}

// The smallest size from lo to hi whose strength reaches the target; the strength
// never falls as the size grows, so the search halves the range.
int SmallestReaching(int lo, int hi, double bits, const std::function<double(int)>& strength) {
    while (lo < hi) {
        const int middle = lo + (hi - lo) / 2;
        if (strength(middle) + kTolerance >= bits) {
            hi = middle;
        } else {
            lo = middle + 1;
        }
    }
    return lo;
}

int SiteRulesLengthFor(const PasswordParameters& parameters, double bits) {
    SiteRulesSetup setup = SiteRulesSetupOf(parameters);
    setup.Length = setup.MaxLength; // refused only if even the longest cannot be served
    const std::shared_ptr<const SiteRulesCounter> counter =
        SiteRulesCounterOf(setup, setup.MaxLength);
    double most = 0;
    // Every length of the range is counted in one pass; a longer password may even be
    // weaker (a tight repeat limit), so each is looked at.
    for (int length = setup.MinLength; length <= setup.MaxLength; ++length) {
        const double lengthBits = counter->Log2Count(length);
        if (lengthBits + kTolerance >= bits) {
            return length;
        }
        most = std::isinf(lengthBits) ? most : std::max(most, lengthBits);
    }
    Unreachable(bits, most);
}

int CharacterLengthFor(PasswordParameters parameters, double bits) {
    const auto strength = [&parameters](int length) {
        parameters.PasswordLength = length;
        return PasswordBits(parameters);
    };
    const double most = strength(kPasswordLengthRange.Max);
    if (most + kTolerance < bits) {
        parameters.PasswordLength = kPasswordLengthRange.Max;
        Mt19937 unused;
        BuildPasswordGenerator(parameters, unused); // its own refusal, if it has one
        Unreachable(bits, most);
    }
    return SmallestReaching(kPasswordLengthRange.Min, kPasswordLengthRange.Max, bits, strength);
}

int WordCountFor(PasswordParameters parameters, double bits) {
    const QStringList words = WordListOf(parameters);
    const auto strength = [&parameters, &words](int count) {
        parameters.NumberOfWords = count;
        return PassPhraseBits(parameters, words);
    };
    const double most = strength(kNumberOfWordsRange.Max);
    if (most + kTolerance < bits) {
        Unreachable(bits, most);
    }
    return SmallestReaching(kNumberOfWordsRange.Min, kNumberOfWordsRange.Max, bits, strength);
}

} // namespace

int StrengthTargetSize(const PasswordParameters& parameters, double bits) {
    const PasswordParameters bounded = WithinWindowLimits(parameters);
    if (bounded.GeneratorType == gtWords) {
        return WordCountFor(bounded, bits);
    }
    if (UsesSiteRules(bounded)) {
        return SiteRulesLengthFor(bounded, bits);
    }
    return CharacterLengthFor(bounded, bits);
}

PasswordParameters WithStrengthTarget(const PasswordParameters& parameters, double bits) {
    PasswordParameters result = parameters;
    if (WithinWindowLimits(parameters).GeneratorType == gtWords) {
        result.NumberOfWords = StrengthTargetSize(parameters, bits);
    } else {
        result.PasswordLength = StrengthTargetSize(parameters, bits);
    }
    return result;
}
