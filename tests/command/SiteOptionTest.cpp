// --site and --sites: every listed site's passwords meet its rules as the parser
// reads them, at the saved length and at 4 and 64; the refusals of the command line;
// a site that is not listed goes on with a note.

#include "ScriptedRandom.h"
#include "command/CommandRunner.h"
#include "command/ExitStatus.h"
#include "command/uConfig.h"
#include "generator/PasswordBatch.h"
#include "parameters/GenerationError.h"
#include "program/ProgramRun.h"
#include "random/Mt19937.h"
#include "siterules/SiteCatalogue.h"
#include "siterules/SiteRules.h"
#include "storage/uSettings.h"
#include "text/CodePoints.h"
#include "text/Warnings.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The macro must expand to a plain string literal, because QStringLiteral works on the literal at
// compile time.
const QString kShipped = QStringLiteral(BRINDLE_SITE_RULES_FILE);

// Points the process-wide site catalogue at the shipped file for the length of one test, with
// default settings standing for the saved ones. Tests change m_saved first and then derive the
// parameters of a run from it.
class SiteOptionTest : public testing::Test {
protected:
    SiteOptionTest() {
        SetSiteCatalogueFile(kShipped);
        m_saved.ResetDefaults();
    }
    // Runs even after a failed ASSERT, so neither a replaced catalogue nor a sink that refers to a
    // test's local variables reaches the next test.
    ~SiteOptionTest() override {
        SetSiteCatalogueFile(QString());
        SetWarningSink({});
    }

    // Applies options to m_saved as it is at the time of the call and returns the result; m_saved
    // itself stays unchanged, so later edits do not affect parameters already derived.
    PasswordParameters RunParameters(const QStringList& options) const {
        return WithCommandOptions(m_saved, ParseCommandOptions(options, false));
    }

    TSettings m_saved;
};

// Whether each required rule can be given a position of its own holding one of its
// characters (Kuhn's augmenting paths: rules on one side, positions on the other).
bool EachRequiredRuleHasItsOwnPosition(const std::u32string& password,
                                       const QList<SiteRules::Requirement>& required) {
    // Holds for each position the index of the rule that has claimed it, or -1 while it is free.
    std::vector<int> ruleAt(password.size(), -1);
    // A std::function rather than auto, since the body calls itself by name to move a rule that is
    // in the way.
    const std::function<bool(int, std::vector<bool>&)> place = [&](int rule,
                                                                   std::vector<bool>& seen) {
        for (std::size_t position = 0; position < password.size(); ++position) {
            if (seen[position] ||
                required[rule].Characters.find(password[position]) == std::u32string::npos) {
                continue;
            }
            // Marked before the recursive call, so a position is tried once per search and the
            // recursion must end.
            seen[position] = true;
            // A taken position can still be won if its rule finds another. With "a1", a first rule
            // of "a" or "1" takes position 0; a second rule of "a" alone then pushes it to
            // position 1 and takes position 0 itself.
            if (ruleAt[position] < 0 || place(ruleAt[position], seen)) {
                ruleAt[position] = rule;
                return true;
            }
        }
        return false;
    };
    for (int rule = 0; rule < required.size(); ++rule) {
        // Each rule starts its own search, and positions visited for an earlier rule must be open
        // to it again.
        std::vector<bool> seen(password.size(), false);
        // Earlier rules have already been given the chance to move, so a rule that cannot be
        // placed now settles the answer. With no required rules the loop does not run and the
        // result is true.
        if (!place(rule, seen)) {
            return false;
        }
    }
    return true;
}

// Steps from run to run: "aabbb" has runs of 2 and 3 and gives 3. The first character of a run
// equals itself, so end always passes start and the loop advances; an empty password gives 0.
int LongestRun(const std::u32string& password) {
    int longest = 0;
    for (std::size_t start = 0; start < password.size();) {
        std::size_t end = start;
        while (end < password.size() && password[end] == password[start]) {
            ++end;
        }
        longest = std::max(longest, static_cast<int>(end - start));
        start = end;
    }
    return longest;
}

// What is wrong with the password under the rules, or nothing.
QString Fault(const QString& text, const SiteRules& rules, int length) {
    // Lengths are counted in code points, as a character outside the basic plane takes two units
    // in a QString.
    const std::u32string password = ToCodePoints(text);
    if (static_cast<int>(password.size()) != length) {
        return QStringLiteral("has %1 characters, not %2").arg(password.size()).arg(length);
    }
    for (const char32_t c : password) {
        if (rules.Allowed.find(c) == std::u32string::npos) {
            return QStringLiteral("holds a character the rules do not allow");
        }
    }
    if (!EachRequiredRuleHasItsOwnPosition(password, rules.Required)) {
        return QStringLiteral("leaves a required rule without a character of its own");
    }
    // An unset limit means any run is accepted, and a run exactly as long as the limit still
    // passes.
    if (rules.MaxConsecutive && LongestRun(password) > *rules.MaxConsecutive) {
        return QStringLiteral("repeats a character more than %1 times").arg(*rules.MaxConsecutive);
    }
    return {};
}

TEST_F(SiteOptionTest, EveryListedSiteGivesPasswordsItsRulesAccept) {
    // Look-alikes kept: the rules alone decide the characters here.
    m_saved.NoSimilarChars = false;
    const std::shared_ptr<const SiteCatalogue> catalogue = InstalledSiteCatalogue();
    const QStringList domains = catalogue->Domains();
    // The number belongs to the shipped file: when sites are added or removed, it has to change
    // here, in the totals below and in the listing test.
    ASSERT_EQ(domains.size(), 434);
    // A fixed seed makes a failure repeat with the same passwords.
    Mt19937 source(20240902);
    int batches = 0;
    int refusals = 0;
    for (const QString& domain : domains) {
        // The rules are parsed here straight from the catalogue, apart from the path through
        // --site, so the passwords are measured against what the site's entry says.
        const SiteRules rules = ParseSiteRules(catalogue->Find(domain)->Rules);
        for (const int requested : {m_saved.PasswordLength, 4, 64}) {
            const PasswordParameters run =
                RunParameters({QStringLiteral("--site=") + domain, QStringLiteral("--count=5"),
                               QStringLiteral("--length=%1").arg(requested)});
            // Works out the expected length separately: the site's limits first, then the
            // program's 1 to 1000. With limits of 8 and 20, a request for 4 becomes 8 and one for
            // 64 becomes 20. std::clamp requires that the minimum not exceed the maximum.
            const int length = std::clamp(
                std::clamp(requested, rules.MinLength.value_or(1), rules.MaxLength.value_or(1000)),
                1, 1000);
            const QString where = QStringLiteral("%1 at %2").arg(domain).arg(requested);
            try {
                const QStringList passwords = QString::fromUtf8(GeneratePasswordBatch(run, source))
                                                  .split(QStringLiteral("\r\n"));
                // Five parts also show that the batch has no line break after its last password.
                ASSERT_EQ(passwords.size(), 5) << where.toStdString();
                for (const QString& password : passwords) {
                    const QString fault = Fault(password, rules, length);
                    EXPECT_TRUE(fault.isEmpty())
                        << where.toStdString() << ": " << password.toStdString() << " "
                        << fault.toStdString();
                }
                ++batches;
            } catch (const GenerationError& error) {
                // Only rules that ask for more characters than the length holds are refused.
                EXPECT_GT(rules.Required.size(), length) << where.toStdString();
                EXPECT_EQ(error.Message(),
                          QStringLiteral("Passwords need at least %1 characters to meet every "
                                         "required rule, but have %2.")
                              .arg(rules.Required.size())
                              .arg(length))
                    << where.toStdString();
                ++refusals;
            }
        }
    }
    // Each site and length must end in one of the two counts, 1302 in all.
    EXPECT_EQ(batches + refusals, 3 * 434);
    // Refusals are accepted above, so this keeps them from hiding a general failure: more than
    // 1200 of the 1302 runs must give passwords.
    EXPECT_GT(batches, 3 * 400);
}

TEST_F(SiteOptionTest, TheCommandLineRefusesWhatIsNoSiteAndASiteWithRules) {
    // The rows cover both spellings of an option, "--site=value" and "--site value". An empty
    // --rules= still counts as given, and --site= with an empty value gets another message than
    // --site with none following.
    const struct {
        QStringList parameters;
        const char* message;
    } table[]{
        {{QStringLiteral("--stdout"), QStringLiteral("--site=vanguard.com"),
          QStringLiteral("--rules=minlength: 8")},
         "--site and --rules cannot be given together: the site's rules take the place of the "
         "rules given."},
        {{QStringLiteral("--file"), QStringLiteral("out.txt"), QStringLiteral("--rules="),
          QStringLiteral("--site"), QStringLiteral("vanguard.com")},
         "--site and --rules cannot be given together: the site's rules take the place of the "
         "rules given."},
        {{QStringLiteral("--stdout"), QStringLiteral("--site=minlength: 8")},
         "--site takes a site's domain or address, such as example.com, not \"minlength: 8\"."},
        {{QStringLiteral("--strength"), QStringLiteral("--site=")},
         "--site takes a site's domain or address, such as example.com, not \"\"."},
        {{QStringLiteral("--clipboard"), QStringLiteral("--site")},
         "--site needs a value: a site's domain or address, such as example.com."},
        {{QStringLiteral("--stdout"), QStringLiteral("--site=vanguard.com"),
          QStringLiteral("--words=4")},
         "--site asks for character passwords and --words for pass phrases: give options of one "
         "kind."},
    };
    for (const auto& row : table) {
        try {
            ParseCommandLine(row.parameters);
            // Reached only when the line was accepted; it records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << row.parameters.join(QLatin1Char(' ')).toStdString();
        } catch (const UsageError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(row.message));
        }
    }
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--sites")}).Kind, CommandKind::Sites);
}

TEST_F(SiteOptionTest, SitesAreListedAndAnUnlistedSiteGoesOnWithANote) {
    QStringList warnings;
    SetWarningSink([&warnings](const QString& message) { warnings.append(message); });
    // Saved rules are another site's: a site that needs none is given none of them.
    m_saved.PasswordRules = QStringLiteral("allowed: [ab]");
    m_saved.GeneratorType = gtCharacters;
    m_saved.UseLowerLetters = false;
    m_saved.UseUpperLetters = false;
    m_saved.UseDigits = false;
    m_saved.UseCustomChars = true;
    // These characters differ from the "ab" of the saved rules, so the output shows which of the
    // two settings was used.
    m_saved.CustomChars = QStringLiteral("xy");
    m_saved.PasswordLength = 3;
    m_saved.NumberOfPasswords = 2;
    // Exactly one batch: 0, 1, 1 gives "xyy" and 1, 0, 0 gives "yxx". The later runs list sites or
    // fail and need no draws.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}, {1, 2}, {1, 2}, {0, 2}, {0, 2}}));
    std::ostringstream out;
    std::ostringstream err;
    // Parsing happens inside RunReported, so a refused command line would also come back as a
    // status with a report instead of an exception.
    const auto run = [&](const QStringList& parameters) {
        CommandRunner runner(
            m_saved, [&source]() -> RandomSource& { return source; }, out);
        return RunReported(err, [&] {
            runner.Run(ParseCommandLine(parameters));
            return ExitStatus::Success;
        });
    };
    // The address is reduced to its host in lower case, without scheme and path, and the note
    // below names it in that form.
    EXPECT_EQ(run({QStringLiteral("--stdout"), QStringLiteral("--site=https://WWW.Example.org/a")}),
              ExitStatus::Success);
    EXPECT_EQ(out.str(), "xyy\nyxx\n");
    EXPECT_EQ(warnings, QStringList({QStringLiteral(
                            "www.example.org is not among the sites with published rules: it "
                            "needs none, and passwords follow the other settings.")}));
    EXPECT_EQ(err.str(), "");

    out.str({});
    warnings.clear();
    EXPECT_EQ(run({QStringLiteral("--sites")}), ExitStatus::Success);
    const QStringList listed = QString::fromStdString(out.str()).split(QLatin1Char('\n'));
    // 434 domains, each ended by a line feed, split into 435 parts with an empty one at the end,
    // so the last domain is at index 433.
    ASSERT_EQ(listed.size(), 435); // the last line ends too
    EXPECT_EQ(listed.first(), QStringLiteral("163.com"));
    EXPECT_EQ(listed.at(433), InstalledSiteCatalogue()->Domains().last());
    EXPECT_TRUE(listed.contains(QStringLiteral("vanguard.com")));
    EXPECT_EQ(warnings, QStringList());

    // A catalogue that cannot be read stops a run that names a site, and --sites.
    SetSiteCatalogueFile(QStringLiteral("/nonexistent/password-rules.json"));
    out.str({});
    EXPECT_EQ(run({QStringLiteral("--stdout"), QStringLiteral("--site=vanguard.com")}),
              ExitStatus::Failure);
    EXPECT_EQ(run({QStringLiteral("--sites")}), ExitStatus::Failure);
    EXPECT_EQ(out.str(), "");
    const QStringList reports = QString::fromStdString(err.str()).split(QLatin1Char('\n'));
    // Two reports of one line each and the empty part after the last line feed. Both commands fail
    // on the same file and so must give the same text.
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.at(0), reports.at(1));
    EXPECT_TRUE(reports.at(0).startsWith(QStringLiteral("brindle: ")) &&
                reports.at(0).contains(QStringLiteral("/nonexistent/password-rules.json")))
        << reports.at(0).toStdString();
}

// A name kept in the rules field (the window saves what was typed) is read the same
// way by a command run, and --site gives the same batch as the site's rules.
TEST_F(SiteOptionTest, ASiteNameInTheSavedRulesIsTheSitesRules) {
    const QString rules = InstalledSiteCatalogue()->Find(QStringLiteral("vanguard.com"))->Rules;
    PasswordParameters byRules = RunParameters({QStringLiteral("--rules=") + rules});
    // A subdomain has to lead to the entry of vanguard.com, just as the full address saved below
    // does.
    PasswordParameters bySite = RunParameters({QStringLiteral("--site=login.vanguard.com")});
    m_saved.PasswordRules = QStringLiteral("https://investor.vanguard.com/home");
    // No option asks for character passwords in the last run, so the type is set by hand. The two
    // sets of parameters above were derived earlier and do not see this change.
    m_saved.GeneratorType = gtCharacters;
    const PasswordParameters saved = RunParameters({});
    // Three generators with one seed yield the same numbers, so the batches match when the three
    // sets of parameters lead to the same choices.
    Mt19937 first(7);
    Mt19937 second(7);
    Mt19937 third(7);
    const QByteArray expected = GeneratePasswordBatch(byRules, first);
    EXPECT_EQ(GeneratePasswordBatch(bySite, second), expected);
    EXPECT_EQ(GeneratePasswordBatch(saved, third), expected);
    // Breaks stand only between passwords, so their number plus one is the number of passwords.
    EXPECT_EQ(expected.count("\r\n") + 1, m_saved.NumberOfPasswords);
}

} // namespace
