// Site rules: any text parses or is refused with a GenerationError; a parsed record
// keeps its classes within the allowed set, printable ASCII without the space; and
// where the rules can be served, a drawn password meets them, each required rule
// with a character of its own.

#include "FuzzCheck.h"
#include "generator/PasswordBatch.h"
#include "random/Mt19937.h"
#include "siterules/SiteRules.h"
#include "siterules/SiteRulesSetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Kuhn's augmenting path: gives the rule a position, moving others along.
bool Place(std::size_t rule, const std::u32string& password, const SiteRulesSetup& setup,
           std::vector<int>& ruleAt, std::vector<bool>& seen) {
    for (std::size_t at = 0; at < password.size(); ++at) {
        if (seen[at] || setup.Required[rule].find(password[at]) == std::u32string::npos) {
            continue;
        }
        seen[at] = true;
        if (ruleAt[at] < 0 ||
            Place(static_cast<std::size_t>(ruleAt[at]), password, setup, ruleAt, seen)) {
            ruleAt[at] = static_cast<int>(rule);
            return true;
        }
    }
    return false;
}

bool MeetsRules(const std::u32string& password, const SiteRulesSetup& setup) {
    std::vector<int> ruleAt(password.size(), -1);
    for (std::size_t rule = 0; rule < setup.Required.size(); ++rule) {
        std::vector<bool> seen(password.size(), false);
        if (!Place(rule, password, setup, ruleAt, seen)) {
            return false;
        }
    }
    int run = 0;
    for (std::size_t at = 0; at < password.size(); ++at) {
        if (setup.Allowed.find(password[at]) == std::u32string::npos) {
            return false;
        }
        run = at > 0 && password[at] == password[at - 1] ? run + 1 : 1;
        if (setup.MaxConsecutive > 0 && run > setup.MaxConsecutive) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.PasswordLength = 1 + data[0] % 64; // short: a draw per input stays cheap
    parameters.PasswordRules = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                                 static_cast<qsizetype>(size - 1));
    SiteRules rules;
    try {
        rules = ParseSiteRules(parameters.PasswordRules);
    } catch (const GenerationError&) {
        return 0;
    }
    FUZZ_CHECK(std::is_sorted(rules.Allowed.begin(), rules.Allowed.end()));
    FUZZ_CHECK(std::all_of(rules.Allowed.begin(), rules.Allowed.end(),
                           [](char32_t c) { return c > U' ' && c <= U'~'; }));
    for (const SiteRules::Requirement& requirement : rules.Required) {
        FUZZ_CHECK(std::includes(rules.Allowed.begin(), rules.Allowed.end(),
                                 requirement.Characters.begin(), requirement.Characters.end()));
    }
    try {
        SiteRulesSetup setup = SiteRulesSetupOf(parameters);
        const auto counter = SiteRulesCounterOf(setup, setup.Length);
        Mt19937 source(size);
        std::u32string password;
        counter->Draw(source, password);
        FUZZ_CHECK(password.size() == static_cast<std::size_t>(setup.Length));
        FUZZ_CHECK(MeetsRules(password, setup));
    } catch (const GenerationError&) {
        return 0;
    }
    return 0;
}
