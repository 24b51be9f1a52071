#pragma once
// Site rules applied to a parameter record: which characters a password under the
// rules may hold and must hold once the look-alikes and the excluded characters are
// removed, how long it is, and the refusals of rules that cannot be served.

#include "parameters/PasswordParameters.h"
#include "siterules/SiteRulesCounter.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

struct SiteRulesSetup {
    std::u32string Allowed;               // distinct, ascending
    std::vector<std::u32string> Required; // one for each rule, none empty; smallest first
    int MinLength = 1;                    // the lengths the rules allow, within 1 to 1000
    int MaxLength = 1;
    int Length = 1;         // the parameters' PasswordLength clamped into MinLength to MaxLength
    int MaxConsecutive = 0; // 0: no limit
};

// Whether a batch with these parameters is drawn under site rules: a character
// batch (any type but pass phrases) whose rules field (siterules/RulesField.h) holds
// a rules text that is not blank or names a listed site, or names a site while the
// catalogue cannot be read (the setup then refuses with the catalogue's problem).
bool UsesSiteRules(const PasswordParameters& parameters);

// The length of the passwords a batch with these parameters has: under site rules
// the PasswordLength clamped into the rules' range, otherwise the PasswordLength;
// always within 1 to 1000. Rules that cannot be read leave the PasswordLength.
int EffectivePasswordLength(const PasswordParameters& parameters);

// The rules of the parameters applied to them: the rules replace the kinds of
// characters, the custom characters and the custom format, while the look-alike
// filter and the excluded characters still remove characters. Throws
// GenerationError for a malformed text, for rules that leave no character or no
// length, and for a required class left without characters.
SiteRulesSetup SiteRulesSetupOf(const PasswordParameters& parameters);

// The notice that the rules' brackets held characters other than printable ASCII,
// which are ignored, naming each once (a control character as U+XXXX); empty when
// they held none, or when the parameters use no rules or rules that cannot be read.
QString IgnoredCharactersNotice(const PasswordParameters& parameters);

// The counter of the passwords of the setup, for every length up to maxLength (at
// least the setup's Length), which it draws. The last one is kept and shared while
// the setup stays the same. Throws GenerationError when the rules are more than it
// can follow, when the setup's Length is below the number of required rules, or
// when no password of that length meets the rules.
std::shared_ptr<const SiteRulesCounter> SiteRulesCounterOf(const SiteRulesSetup& setup,
                                                           int maxLength);
