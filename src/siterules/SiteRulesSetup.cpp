#include "siterules/SiteRulesSetup.h"

#include "i18n/ResourceStrings.h"
#include "parameters/CharacterSet.h"
#include "parameters/GenerationError.h"
#include "siterules/RulesField.h"
#include "siterules/SiteRules.h"
#include "text/CodePoints.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// The counter's tables hold this many doubles per character of length at most
// (states of the required rules times groups of characters): 16 MiB for the longest
// password.
constexpr std::size_t kMaxTableRow = 1024;

std::u32string Without(std::u32string characters, const std::u32string& removed) {
    std::erase_if(characters, [&removed](char32_t c) { return removed.find(c) != removed.npos; });
    return characters;
}

// Smallest first, equal sets side by side: the order the counter numbers them in.
std::vector<std::u32string> Ordered(std::vector<std::u32string> required) {
    std::sort(required.begin(), required.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size() || (a.size() == b.size() && a < b);
    });
    return required;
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

// The rules of the parameters' rules field, read; a site's name reads as its rules.
SiteRules ParsedRulesOf(const PasswordParameters& parameters) {
    const RulesField field = ReadRulesField(parameters.PasswordRules);
    if (field.Kind == RulesFieldKind::NoCatalogue) {
        throw GenerationError(field.Problem);
    }
    return ParseSiteRules(field.Rules);
}

} // namespace

bool UsesSiteRules(const PasswordParameters& parameters) {
    if (parameters.GeneratorType == gtWords) {
        return false;
    }
    // A site that is not listed needs no rules; one that cannot be looked up is refused.
    switch (ReadRulesField(parameters.PasswordRules).Kind) {
    case RulesFieldKind::Blank:
    case RulesFieldKind::UnlistedSite:
        return false;
    case RulesFieldKind::Rules:
    case RulesFieldKind::ListedSite:
    case RulesFieldKind::NoCatalogue:
        break;
    }
    return true;
}

int EffectivePasswordLength(const PasswordParameters& parameters) {
    if (UsesSiteRules(parameters)) {
        try {
            return SiteRulesLength(ParsedRulesOf(parameters), parameters.PasswordLength);
        } catch (const GenerationError&) {
            // Rules that cannot be read change nothing yet.
        }
    }
    return kPasswordLengthRange.Clamp(parameters.PasswordLength);
}

SiteRulesSetup SiteRulesSetupOf(const PasswordParameters& parameters) {
    const SiteRules rules = ParsedRulesOf(parameters);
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
    setup.Required = Ordered(std::move(required));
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

QString IgnoredCharactersNotice(const PasswordParameters& parameters) {
    if (!UsesSiteRules(parameters)) {
        return {};
    }
    std::u32string ignored;
    try {
        ignored = ParsedRulesOf(parameters).Ignored;
    } catch (const GenerationError&) {
        return {}; // the refusal says what is wrong
    }
    if (ignored.empty()) {
        return {};
    }
    QStringList named;
    for (const char32_t c : ignored) {
        // A control character would not show, or would break the line.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        named.append(control ? QStringLiteral("U+%1")
                                   .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                   .toUpper()
                             : FromCodePoints(std::u32string(1, c)));
    }
    return FormatResourceText(rsRulesIgnoredCharacters, {named.join(QLatin1Char(' '))});
}

std::shared_ptr<const SiteRulesCounter> SiteRulesCounterOf(const SiteRulesSetup& setup,
                                                           int maxLength) {
    // Each required rule takes a character of its own.
    const auto rules = static_cast<int>(setup.Required.size());
    if (rules > setup.Length) {
        throw GenerationError(FormatResourceText(
            rsRulesTooShort, {QString::number(rules), QString::number(setup.Length)}));
    }
    std::vector<std::u32string> different = setup.Required;
    different.erase(std::unique(different.begin(), different.end()), different.end());
    if (different.size() > static_cast<std::size_t>(SiteRulesCounter::kMaxRequired) ||
        SiteRulesCounter::TableRow(setup.Allowed, setup.Required, kMaxTableRow) == 0) {
        throw GenerationError(ResourceText(rsRulesTooManyRequired));
    }
    std::shared_ptr<const SiteRulesCounter> counter =
        CachedCounter(setup, std::max(maxLength, setup.Length));
    if (std::isinf(counter->Log2Count(setup.Length))) {
        throw GenerationError(
            FormatResourceText(rsRulesCannotBeMet, {QString::number(setup.Length)}));
    }
    return counter;
}
