// Counting and drawing the passwords that meet site rules: the counts against
// enumeration and closed forms, an exact draw order, and a chi-square check that
// every valid password is equally likely (which two usual shortcuts fail).

#include "siterules/SiteRulesCounter.h"

#include "CaseTables.h"
#include "ChiSquare.h"
#include "ScriptedRandom.h"
#include "random/Mt19937.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

const std::u32string kLower = U"abcdefghijklmnopqrstuvwxyz";
const std::u32string kUpper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::u32string kDigits = U"0123456789";
const std::u32string kSpecial = U"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
const std::u32string kPrintable = U"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  U"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Whether each required set can be given a position of its own holding one of its
// characters: Kuhn's augmenting paths over rules and positions.
bool MatchesRequired(const std::u32string& password, const std::vector<std::u32string>& required) {
    std::vector<int> ruleAt(password.size(), -1);
    const std::function<bool(std::size_t, std::vector<bool>&)> place =
        [&](std::size_t rule, std::vector<bool>& seen) {
            for (std::size_t at = 0; at < password.size(); ++at) {
                if (seen[at] || required[rule].find(password[at]) == std::u32string::npos) {
                    continue;
                }
                seen[at] = true;
                if (ruleAt[at] < 0 || place(static_cast<std::size_t>(ruleAt[at]), seen)) {
                    ruleAt[at] = static_cast<int>(rule);
                    return true;
                }
            }
            return false;
        };
    for (std::size_t rule = 0; rule < required.size(); ++rule) {
        std::vector<bool> seen(password.size(), false);
        if (!place(rule, seen)) {
            return false;
        }
    }
    return true;
}

bool MeetsRules(const std::u32string& password, const std::vector<std::u32string>& required,
                int maxConsecutive) {
    if (!MatchesRequired(password, required)) {
        return false;
    }
    int run = 0;
    for (std::size_t at = 0; at < password.size(); ++at) {
        run = at > 0 && password[at] == password[at - 1] ? run + 1 : 1;
        if (maxConsecutive > 0 && run > maxConsecutive) {
            return false;
        }
    }
    return true;
}

// Every string of the length over the allowed characters, checked one by one.
double EnumeratedCount(const std::u32string& allowed, const std::vector<std::u32string>& required,
                       int maxConsecutive, int length) {
    double count = 0;
    std::u32string password(static_cast<std::size_t>(length), allowed[0]);
    std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
    for (;;) {
        count += MeetsRules(password, required, maxConsecutive) ? 1 : 0;
        std::size_t at = 0;
        while (at < digits.size() && ++digits[at] == allowed.size()) {
            digits[at] = 0;
            password[at] = allowed[0];
            ++at;
        }
        if (at == digits.size()) {
            return count;
        }
        password[at] = allowed[digits[at]];
    }
}

struct EnumerationCase {
    const char* name;
    std::u32string allowed;
    std::vector<std::u32string> required;
    int maxConsecutive;
    int maxLength;
};

void PrintTo(const EnumerationCase& c, std::ostream* out) {
    PrintCase(out, c.name, "allowed", c.allowed.size(), "required", c.required.size(),
              "consecutive", c.maxConsecutive, "length", c.maxLength);
}

class SiteRulesEnumerationTest : public testing::TestWithParam<EnumerationCase> {};

TEST_P(SiteRulesEnumerationTest, CountsEveryLengthAsEnumerationDoes) {
    const EnumerationCase& c = GetParam();
    const SiteRulesCounter counter(c.allowed, c.required, c.maxLength, c.maxConsecutive);
    for (int length = 1; length <= c.maxLength; ++length) {
        const double expected = EnumeratedCount(c.allowed, c.required, c.maxConsecutive, length);
        SCOPED_TRACE(length);
        if (expected == 0) {
            EXPECT_TRUE(std::isinf(counter.Log2Count(length)));
        } else {
            EXPECT_NEAR(counter.Log2Count(length), std::log2(expected), 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteRulesEnumerationTest,
    testing::Values(
        EnumerationCase{"TwoRequiredRepeatLimitTwo", U"abx", {U"ab", U"x"}, 2, 8},
        EnumerationCase{"NoRepeats", U"abc", {}, 1, 8},
        EnumerationCase{"NoRulesButTheSet", U"abcd", {}, 0, 6},
        EnumerationCase{"OneCharacterRunOfThree", U"a", {}, 3, 5},
        EnumerationCase{"OverlappingRequired", U"abcde", {U"ab", U"bc", U"e"}, 2, 7},
        EnumerationCase{"SingleRequiredMember", U"abcd", {U"d"}, 1, 7},
        EnumerationCase{"RequiredEverywhereRepeatThree", U"xy", {U"x", U"y"}, 3, 9},
        EnumerationCase{"RepeatedRule", U"abx", {U"x", U"x"}, 0, 6},
        EnumerationCase{"RepeatedRuleNoRepeats", U"abx", {U"x", U"x", U"x"}, 1, 8},
        EnumerationCase{"RepeatedAndOverlapping", U"abcd", {U"ab", U"ab", U"bc"}, 2, 7},
        EnumerationCase{"ThriceOverlappingAndDisjoint", U"abc", {U"ab", U"ab", U"ab", U"c"}, 3, 7},
        EnumerationCase{"SubsetAndSuperset", U"abc", {U"a", U"abc"}, 1, 7},
        EnumerationCase{"SupersetOfEveryCharacter", U"ab", {U"ab", U"a"}, 0, 6},
        EnumerationCase{"ChainOfOverlaps", U"abcde", {U"ab", U"bc", U"cd", U"cd", U"de"}, 2, 7}),
    CaseName);

// Exact counts of the real four-class rules for short lengths, by a plain forward
// pass over (sets met, last character, run) in 128-bit integers: 94^19 still fits.
TEST(SiteRulesCounterTest, FourClassesMatchAnExactCount) {
    const std::u32string allowed = kPrintable;
    const std::vector<std::u32string> required{kDigits, kUpper, kLower, kSpecial};
    constexpr int kLength = 19;
    constexpr int kRepeat = 2;
    const SiteRulesCounter counter(allowed, required, kLength, kRepeat);
    std::vector<unsigned> met(allowed.size(), 0);
    for (std::size_t c = 0; c < allowed.size(); ++c) {
        for (std::size_t r = 0; r < required.size(); ++r) {
            met[c] |= required[r].find(allowed[c]) != std::u32string::npos ? 1U << r : 0;
        }
    }
    __extension__ typedef unsigned __int128 Count;
    // ways[mask][character][run - 1]
    std::vector<Count> ways(16 * allowed.size() * kRepeat, 0);
    const auto at = [&allowed](unsigned mask, std::size_t c, int run) {
        return (mask * allowed.size() + c) * kRepeat + static_cast<std::size_t>(run - 1);
    };
    for (std::size_t c = 0; c < allowed.size(); ++c) {
        ways[at(met[c], c, 1)] = 1;
    }
    for (int length = 1; length <= kLength; ++length) {
        Count valid = 0;
        for (std::size_t c = 0; c < allowed.size(); ++c) {
            for (int run = 1; run <= kRepeat; ++run) {
                valid += ways[at(15, c, run)];
            }
        }
        if (valid == 0) {
            EXPECT_TRUE(std::isinf(counter.Log2Count(length))) << length;
        } else {
            EXPECT_NEAR(counter.Log2Count(length), std::log2(static_cast<long double>(valid)), 1e-9)
                << length;
        }
        std::vector<Count> next(ways.size(), 0);
        for (unsigned mask = 0; mask < 16; ++mask) {
            for (std::size_t c = 0; c < allowed.size(); ++c) {
                for (int run = 1; run <= kRepeat; ++run) {
                    const Count w = ways[at(mask, c, run)];
                    if (w == 0) {
                        continue;
                    }
                    for (std::size_t d = 0; d < allowed.size(); ++d) {
                        if (d != c) {
                            next[at(mask | met[d], d, 1)] += w;
                        } else if (run < kRepeat) {
                            next[at(mask, c, run + 1)] += w;
                        }
                    }
                }
            }
        }
        ways = std::move(next);
    }
}

// log2 of 94^L times the inclusion-exclusion sum over the four classes left out.
double FourClassesLog2(int length) {
    const double sizes[] = {26, 26, 10, 32};
    double sum = 0;
    for (unsigned out = 0; out < 16; ++out) {
        double left = 94;
        int sign = 1;
        for (int k = 0; k < 4; ++k) {
            if ((out & (1U << k)) != 0) {
                left -= sizes[k];
                sign = -sign;
            }
        }
        sum += sign * std::pow(left / 94, length);
    }
    return length * std::log2(94.0) + std::log2(sum);
}

TEST(SiteRulesCounterTest, LongestPasswordsMatchClosedForms) {
    const SiteRulesCounter free(kPrintable, {}, 1000, 0);
    EXPECT_NEAR(free.Log2Count(1000), 1000 * std::log2(94.0), 1e-9);
    EXPECT_NEAR(free.Log2Count(7), 7 * std::log2(94.0), 1e-12);
    const SiteRulesCounter noRepeats(kPrintable, {}, 1000, 1);
    EXPECT_NEAR(noRepeats.Log2Count(1000), std::log2(94.0) + 999 * std::log2(93.0), 1e-9);
    const SiteRulesCounter fourClasses(kPrintable, {kLower, kUpper, kDigits, kSpecial}, 1000, 0);
    for (const int length : {4, 5, 12, 40, 1000}) {
        EXPECT_NEAR(fourClasses.Log2Count(length), FourClassesLog2(length), 1e-9) << length;
    }
}

// The four classes with a repeat limit up to the longest password, against log2 of
// exact counts worked out once with arbitrary-precision integers.
TEST(SiteRulesCounterTest, FourClassesWithRepeatLimitsMatchExactCounts) {
    struct Expected {
        int maxConsecutive;
        int length;
        double bits;
    };
    const std::vector<std::u32string> required{kLower, kUpper, kDigits, kSpecial};
    const SiteRulesCounter two(kPrintable, required, 1000, 2);
    const SiteRulesCounter one(kPrintable, required, 1000, 1);
    for (const Expected& e :
         {Expected{2, 20, 130.92305254031473}, Expected{2, 100, 655.4430296001774},
          Expected{2, 1000, 6554.4275902113895}, Expected{1, 20, 130.63718093791275},
          Expected{1, 100, 653.9312945842266}, Expected{1, 1000, 6539.174241148601}}) {
        const SiteRulesCounter& counter = e.maxConsecutive == 2 ? two : one;
        EXPECT_NEAR(counter.Log2Count(e.length), e.bits, 1e-6)
            << e.maxConsecutive << " " << e.length;
    }
}

// Two words that Fraction53 reads as this fraction.
std::vector<std::uint32_t> FractionWords(double fraction) {
    return {static_cast<std::uint32_t>(fraction * 4294967296.0), 0};
}

std::vector<std::uint32_t> Joined(std::initializer_list<std::vector<std::uint32_t>> parts) {
    std::vector<std::uint32_t> words;
    for (const auto& part : parts) {
        words.insert(words.end(), part.begin(), part.end());
    }
    return words;
}

// [abcd] with d required and no repeats, two characters. First character: a, b or c
// leave one password each (d must follow), d leaves three, the best. Second: what
// completes the rules leaves one, the rest none.
TEST(SiteRulesCounterTest, DrawsInTheDocumentedOrder) {
    const SiteRulesCounter counter(U"abcd", {U"d"}, 2, 1);
    ScriptedRandom source(Joined({
        ScriptedRandom::Draws({{1, 4}}), FractionWords(0.25), // b: 0.25 * 3 < 1, taken
        ScriptedRandom::Draws({{0, 4}, {3, 4}}),              // a leaves none; d is best
        ScriptedRandom::Draws({{3, 4}}),                      // d is best
        ScriptedRandom::Draws({{3, 4}, {2, 4}}),              // d again is a repeat; c
        ScriptedRandom::Draws({{0, 4}}), FractionWords(0.5),  // a: 0.5 * 3 >= 1, refused
        ScriptedRandom::Draws({{1, 4}}), FractionWords(0.1),  // b: taken
        ScriptedRandom::Draws({{3, 4}}),                      // d
    }));
    std::u32string passwords;
    counter.Draw(source, passwords);
    EXPECT_EQ(passwords, U"bd");
    EXPECT_EQ(source.WordsDrawn(), 5u);
    counter.Draw(source, passwords);
    EXPECT_EQ(passwords, U"bddc");
    EXPECT_EQ(source.WordsDrawn(), 8u);
    counter.Draw(source, passwords);
    EXPECT_EQ(passwords, U"bddcbd");
    EXPECT_EQ(source.WordsDrawn(), 15u);
}

// [ab], at most two alike in a row, two characters: every choice leaves as many
// passwords as the best one, so each character is one draw and no fraction.
TEST(SiteRulesCounterTest, EqualWeightsCostOneDrawEach) {
    const SiteRulesCounter counter(U"ab", {}, 2, 2);
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {0, 2}, {1, 2}, {0, 2}}));
    std::u32string passwords;
    counter.Draw(source, passwords);
    counter.Draw(source, passwords);
    EXPECT_EQ(passwords, U"aaba");
    EXPECT_EQ(source.WordsDrawn(), 4u);
}

// A whole small space of valid passwords, its size by enumeration (and by an
// independent count), and the chi-square quantile at 1 - 1e-6 for its degrees of
// freedom.
struct SmallSpace {
    std::u32string allowed;
    std::vector<std::u32string> required;
    int maxConsecutive;
    int length;
    int valid;
    double critical;
};

// A or b, and x, never three alike in a row, six characters.
const SmallSpace kTwoSets{U"abx", {U"ab", U"x"}, 2, 6, 466, 624.610};
// Two characters of a or b and one more of b or c (b may serve either, once), never
// three alike in a row, five characters.
const SmallSpace kRepeatedAndOverlapping{U"abcd", {U"ab", U"ab", U"bc"}, 2, 5, 692, 882.316};

// The valid passwords of the space indexed as first seen; -1 for any other text.
int ValidIndex(const SmallSpace& space, const std::u32string& password,
               std::map<std::u32string, int>& indices) {
    if (password.size() != static_cast<std::size_t>(space.length) ||
        password.find_first_not_of(space.allowed) != std::u32string::npos ||
        !MeetsRules(password, space.required, space.maxConsecutive)) {
        return -1;
    }
    const auto [found, inserted] = indices.emplace(password, static_cast<int>(indices.size()));
    return found->second;
}

constexpr int kPerPassword = 40;

// Chi-square of 40 draws per valid password of the space, 40 expected each.
double ChiSquareOverValidPasswords(const SmallSpace& space,
                                   const std::function<std::u32string()>& draw) {
    std::map<std::u32string, int> indices;
    std::vector<double> observed(static_cast<std::size_t>(space.valid), 0.0);
    for (int sample = 0; sample < space.valid * kPerPassword; ++sample) {
        const int index = ValidIndex(space, draw(), indices);
        EXPECT_GE(index, 0) << "a password that breaks the rules";
        if (index < 0 || index >= space.valid) {
            return -1;
        }
        observed[static_cast<std::size_t>(index)] += 1;
    }
    EXPECT_EQ(indices.size(), static_cast<std::size_t>(space.valid));
    return ChiSquare(observed,
                     std::vector<double>(static_cast<std::size_t>(space.valid), kPerPassword));
}

double ChiSquareOfCounter(const SmallSpace& space) {
    Mt19937 source(20261216);
    const SiteRulesCounter counter(space.allowed, space.required, space.length,
                                   space.maxConsecutive);
    return ChiSquareOverValidPasswords(space, [&] {
        std::u32string password;
        counter.Draw(source, password);
        return password;
    });
}

TEST(SiteRulesDistributionTest, TheSpacesHoldTheirValidPasswords) {
    for (const SmallSpace* space : {&kTwoSets, &kRepeatedAndOverlapping}) {
        EXPECT_EQ(
            EnumeratedCount(space->allowed, space->required, space->maxConsecutive, space->length),
            space->valid);
        const SiteRulesCounter counter(space->allowed, space->required, space->length,
                                       space->maxConsecutive);
        EXPECT_NEAR(counter.Log2Count(space->length), std::log2(space->valid), 1e-12);
    }
}

TEST(SiteRulesDistributionTest, EveryValidPasswordIsEquallyLikely) {
    EXPECT_LT(ChiSquareOfCounter(kTwoSets), kTwoSets.critical);
}

TEST(SiteRulesDistributionTest, RepeatedAndOverlappingRulesDrawEveryPasswordAlike) {
    EXPECT_LT(ChiSquareOfCounter(kRepeatedAndOverlapping), kRepeatedAndOverlapping.critical);
}

char32_t OneOf(const std::u32string& characters, Mt19937& source) {
    return characters[Random(source, static_cast<std::uint32_t>(characters.size()))];
}

// The foils below make valid passwords but not equally likely ones; the same check
// refuses both, so it can fail.

// One of a or b, one x, four free characters, shuffled; drawn again until no three
// alike stand in a row. Passwords with several x come out too often.
TEST(SiteRulesDistributionTest, FillAndShuffleFailsTheSameCheck) {
    Mt19937 source(20261216);
    EXPECT_GT(ChiSquareOverValidPasswords(
                  kTwoSets,
                  [&source] {
                      for (;;) {
                          std::u32string password{OneOf(U"ab", source), U'x'};
                          for (int k = 0; k < 4; ++k) {
                              password += OneOf(U"abx", source);
                          }
                          for (std::size_t at = password.size() - 1; at > 0; --at) {
                              std::swap(
                                  password[at],
                                  password[Random(source, static_cast<std::uint32_t>(at + 1))]);
                          }
                          if (MeetsRules(password, {}, 2)) {
                              return password;
                          }
                      }
                  }),
              kTwoSets.critical);
}

// Characters drawn one by one, a character that would make three alike drawn again
// among the other two, the whole password again while a required set is missing.
// A character after a pair comes out too often.
TEST(SiteRulesDistributionTest, RedrawingTheOffendingCharacterFailsTheSameCheck) {
    Mt19937 source(20261216);
    EXPECT_GT(ChiSquareOverValidPasswords(kTwoSets,
                                          [&source] {
                                              for (;;) {
                                                  std::u32string password;
                                                  while (password.size() < 6) {
                                                      char32_t next = OneOf(U"abx", source);
                                                      const std::size_t size = password.size();
                                                      if (size >= 2 && password[size - 1] == next &&
                                                          password[size - 2] == next) {
                                                          std::u32string others = U"abx";
                                                          std::erase(others, next);
                                                          next = OneOf(others, source);
                                                      }
                                                      password += next;
                                                  }
                                                  if (MeetsRules(password, {U"ab", U"x"}, 2)) {
                                                      return password;
                                                  }
                                              }
                                          }),
              kTwoSets.critical);
}

// One character of each required rule's set, two free ones, shuffled; drawn again
// until no three alike stand in a row. Passwords with many b come out too often.
TEST(SiteRulesDistributionTest, OneOfEachRuleShuffledFailsTheRepeatedCheck) {
    Mt19937 source(20261216);
    const SmallSpace& space = kRepeatedAndOverlapping;
    EXPECT_GT(ChiSquareOverValidPasswords(
                  space,
                  [&] {
                      for (;;) {
                          std::u32string password;
                          for (const std::u32string& set : space.required) {
                              password += OneOf(set, source);
                          }
                          while (password.size() < static_cast<std::size_t>(space.length)) {
                              password += OneOf(space.allowed, source);
                          }
                          for (std::size_t at = password.size() - 1; at > 0; --at) {
                              std::swap(
                                  password[at],
                                  password[Random(source, static_cast<std::uint32_t>(at + 1))]);
                          }
                          if (MeetsRules(password, {}, space.maxConsecutive)) {
                              return password;
                          }
                      }
                  }),
              space.critical);
}

// [abx] with x required twice and no repeats, three characters: only xax and xbx.
// First: a and b leave none, x both. Second: x would be a repeat; a and b leave one
// each against the two that another member of x's group would leave, so a fraction
// of 0.25 takes b. Third: only x completes the rules.
TEST(SiteRulesCounterTest, ARuleAskedTwiceTakesTwoCharacters) {
    const SiteRulesCounter counter(U"abx", {U"x", U"x"}, 3, 1);
    EXPECT_NEAR(counter.Log2Count(3), 1.0, 1e-12);
    EXPECT_TRUE(std::isinf(counter.Log2Count(1)));
    ScriptedRandom source(Joined({
        ScriptedRandom::Draws({{0, 3}, {2, 3}}),                      // a refused; x
        ScriptedRandom::Draws({{2, 3}, {1, 3}}), FractionWords(0.25), // x refused; b
        ScriptedRandom::Draws({{0, 3}, {2, 3}}),                      // a refused; x
    }));
    std::u32string password;
    counter.Draw(source, password);
    EXPECT_EQ(password, U"xbx");
    EXPECT_EQ(source.WordsDrawn(), 8u);
}

} // namespace
