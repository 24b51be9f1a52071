#include "siterules/SiteRulesSetup.h"

#include "i18n/ResourceStrings.h"
#include "parameters/CharacterSet.h"
#include "parameters/GenerationError.h"
#include "siterules/SiteRules.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// The counter's tables hold this many doubles per character of length at most
// (2^required sets times groups of characters): 16 MiB for the longest password.
constexpr std::size_t kMaxTableRow = 1024;

std::u32string Without(std::u32string characters, const std::u32string& removed) {
    std::erase_if(characters, [&removed](char32_t c) { return removed.find(c) != removed.npos; });
    return characters;
}

bool IsSubset(const std::u32string& small, const std::u32string& large) {
    return std::includes(large.begin(), large.end(), small.begin(), small.end());
}

// A required set that holds another is met whenever that one is: only the smallest
// ones constrain a password.
std::vector<std::u32string> Reduced(std::vector<std::u32string> required) {
    std::sort(required.begin(), required.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size() || (a.size() == b.size() && a < b);
    });
    std::vector<std::u32string> kept;
    for (std::u32string& set : required) {
        if (std::none_of(kept.begin(), kept.end(), [&set](const std::u32string& smaller) {
                return IsSubset(smaller, set);
            })) {
            kept.push_back(std::move(set));
        }
    }
    return kept;
}

// The distinct sets of required sets that allowed characters touch (bit i for the
// i-th set): the groups the counter draws from.
std::vector<unsigned> KindsOf(const SiteRulesSetup& setup) {
    std::vector<unsigned> kinds;
    for (const char32_t c : setup.Allowed) {
        unsigned met = 0;
        for (std::size_t index = 0; index < setup.Required.size(); ++index) {
            if (setup.Required[index].find(c) != std::u32string::npos) {
                met |= 1U << index;
            }
        }
        if (std::find(kinds.begin(), kinds.end(), met) == kinds.end()) {
            kinds.push_back(met);
        }
    }
    return kinds;
}

// The fewest characters that touch every required set.
int FewestCharactersForEveryRequired(const SiteRulesSetup& setup,
                                     const std::vector<unsigned>& kinds) {
    const unsigned every = (1U << setup.Required.size()) - 1;
    std::vector<int> fewest(every + 1, INT_MAX);
    fewest[0] = 0;
    for (unsigned met = 0; met <= every; ++met) {
        if (fewest[met] == INT_MAX) {
            continue;
        }
        for (const unsigned kind : kinds) {
            fewest[met | kind] = std::min(fewest[met | kind], fewest[met] + 1);
        }
    }
    return fewest[every];
}

// The last counter built, kept while the rules stay the same: the strength label asks
// for it on every keystroke, and every batch after it. Its tables are a megabyte at
// the longest, which a batch would otherwise allocate and fault in afresh.
std::shared_ptr<const SiteRulesCounter> CachedCounter(const SiteRulesSetup& setup, int maxLength) {
    struct Cache {
        std::u32string Allowed;
        std::vector<std::u32string> Required;
        int MaxLength = 0;
        int MaxConsecutive = 0;
        std::shared_ptr<const SiteRulesCounter> Counter;
    };
    static std::mutex mutex;
    static Cache cache;
    const std::lock_guard lock(mutex);
    if (!cache.Counter || cache.Allowed != setup.Allowed || cache.Required != setup.Required ||
        cache.MaxLength != maxLength || cache.MaxConsecutive != setup.MaxConsecutive) {
        cache = {setup.Allowed, setup.Required, maxLength, setup.MaxConsecutive,
                 std::make_shared<const SiteRulesCounter>(setup.Allowed, setup.Required, maxLength,
                                                          setup.MaxConsecutive)};
    }
    return cache.Counter;
}

} // namespace

bool UsesSiteRules(const PasswordParameters& parameters) {
    return parameters.GeneratorType != gtWords && !parameters.PasswordRules.trimmed().isEmpty();
}

int EffectivePasswordLength(const PasswordParameters& parameters) {
    if (UsesSiteRules(parameters)) {
        try {
            return SiteRulesLength(ParseSiteRules(parameters.PasswordRules),
                                   parameters.PasswordLength);
        } catch (const GenerationError&) {
            // Rules that cannot be read change nothing yet.
        }
    }
    return kPasswordLengthRange.Clamp(parameters.PasswordLength);
}

SiteRulesSetup SiteRulesSetupOf(const PasswordParameters& parameters) {
    const SiteRules rules = ParseSiteRules(parameters.PasswordRules);
    // Look-alikes and excluded characters leave, as they do from any set.
    const std::u32string removed =
        ToCodePoints(RemovedCharacters(CharacterSetOptionsOf(parameters)));
    SiteRulesSetup setup;
    setup.Allowed = Without(rules.Allowed, removed);
    if (setup.Allowed.empty()) {
        throw GenerationError(ResourceText(rsRulesNoCharacters));
    }
    std::vector<std::u32string> required;
    for (const SiteRules::Requirement& requirement : rules.Required) {
        std::u32string characters = Without(requirement.Characters, removed);
        if (characters.empty()) {
            throw GenerationError(FormatResourceText(rsRulesClassEmptied, {requirement.Name}));
        }
        required.push_back(std::move(characters));
    }
    setup.Required = Reduced(std::move(required));
    const int minLength = rules.MinLength.value_or(0);
    const int maxLength = rules.MaxLength.value_or(INT_MAX);
    if (minLength > maxLength) {
        throw GenerationError(FormatResourceText(
            rsRulesLengthRange, {QString::number(minLength), QString::number(maxLength)}));
    }
    if (maxLength < kPasswordLengthRange.Min || minLength > kPasswordLengthRange.Max) {
        throw GenerationError(ResourceText(rsRulesLengthOutOfReach));
    }
    setup.MinLength = kPasswordLengthRange.Clamp(minLength);
    setup.MaxLength = kPasswordLengthRange.Clamp(maxLength);
    setup.Length = SiteRulesLength(rules, parameters.PasswordLength);
    setup.MaxConsecutive = rules.MaxConsecutive.value_or(0);
    return setup;
}

std::shared_ptr<const SiteRulesCounter> SiteRulesCounterOf(const SiteRulesSetup& setup,
                                                           int maxLength) {
    if (setup.Required.size() > static_cast<std::size_t>(SiteRulesCounter::kMaxRequired)) {
        throw GenerationError(ResourceText(rsRulesTooManyRequired));
    }
    const std::vector<unsigned> kinds = KindsOf(setup);
    if ((std::size_t{1} << setup.Required.size()) * kinds.size() > kMaxTableRow) {
        throw GenerationError(ResourceText(rsRulesTooManyRequired));
    }
    const int fewest = FewestCharactersForEveryRequired(setup, kinds);
    if (fewest > setup.Length) {
        throw GenerationError(FormatResourceText(
            rsRulesTooShort, {QString::number(fewest), QString::number(setup.Length)}));
    }
    std::shared_ptr<const SiteRulesCounter> counter =
        CachedCounter(setup, std::max(maxLength, setup.Length));
    if (std::isinf(counter->Log2Count(setup.Length))) {
        throw GenerationError(
            FormatResourceText(rsRulesCannotBeMet, {QString::number(setup.Length)}));
    }
    return counter;
}
