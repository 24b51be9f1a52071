#pragma once
// Counts and draws the passwords that meet site rules: every character from the
// allowed set, each required rule met by a character of its own (a set required
// twice needs two such characters), and no character more than a given number of
// times in a row. Every such password is equally likely.

#include "siterules/RequiredRulesAutomaton.h"

#include <cstdint>
#include <string>
#include <vector>

class RandomSource;

class SiteRulesCounter final {
public:
    // Allowed: distinct characters. Required: one set of allowed characters for each
    // required rule, none empty; equal sets are one set asked for as often as it
    // appears (at most kMaxRequired different sets). maxConsecutive: 0 for no limit.
    // Counts every length from 1 to maxLength (at least 1) in one pass.
    SiteRulesCounter(const std::u32string& allowed, const std::vector<std::u32string>& required,
                     int maxLength, int maxConsecutive);

    // The different required sets the counter can follow.
    static constexpr int kMaxRequired = 8;

    // How many doubles per character of length the counter's tables would hold for
    // these sets (states of the required rules times groups of characters), or 0 when
    // that is more than `limit`.
    static std::size_t TableRow(const std::u32string& allowed,
                                const std::vector<std::u32string>& required, std::size_t limit);

    int MaxLength() const { return m_maxLength; }
    // log2 of the number of passwords of this length (1 to MaxLength) that meet the
    // rules; minus infinity when there is none.
    double Log2Count(int length) const;

    // One password of MaxLength characters, uniformly among those that meet the
    // rules (there must be one), appended to out. Each character is drawn in
    // proportion to the passwords it leaves, by rejection. Random(n) over the n
    // allowed characters (ordered by the required sets they belong to, bit i for the
    // i-th different set in the order given, then ascending; no draw when n is 1)
    // proposes one. It is taken outright when it leaves as many passwords as the best
    // choice there (within 2^-50), refused outright when it leaves none, and
    // otherwise taken when a 53-bit fraction (two words) times the best choice's
    // weight falls below its own; until one is taken. Weights are doubles (relative
    // error about 2^-50): the only departure from uniformity.
    void Draw(RandomSource& source, std::u32string& out) const;
    // Whether every allowed character is ASCII.
    bool AllAscii() const { return m_allAscii; }
    // The same draws as Draw, written as MaxLength characters from out.
    void DrawInto(RandomSource& source, char32_t* out) const;

private:
    struct Group {
        std::u32string Characters;
        unsigned Met = 0; // the required sets its characters belong to
    };

    std::size_t Index(int remaining, std::uint32_t state, std::size_t group) const {
        return (static_cast<std::size_t>(remaining) * m_states + state) * m_groups.size() + group;
    }
    // Passwords that complete `remaining` more characters after a character of the
    // group repeated `run` times, that character included in the state; scaled by
    // 2^-m_scale[remaining].
    double Completions(int remaining, std::uint32_t state, std::size_t group, int run) const;
    void Count();
    // Whether the proposed member is taken, by the rule Draw documents.
    bool Takes(RandomSource& source, int remaining, std::uint32_t state, std::uint32_t index,
               std::uint32_t last, int run) const;

    std::vector<Group> m_groups;
    struct Member {
        char32_t Character;
        std::uint32_t Group;
    };
    std::vector<Member> m_members; // group by group
    RequiredRulesAutomaton m_automaton;
    std::uint32_t m_states = 1;
    bool m_allAscii = true;
    int m_maxLength = 0;
    int m_maxConsecutive = 0; // never above m_maxLength: a limit no run reaches is none
    // Indexed by (remaining characters, state of the required rules, group of the last
    // character); each row of a given `remaining` is scaled by 2^-m_scale[remaining]
    // so that counts up to 94^1000 stay within a double's range.
    std::vector<double> m_next;   // the passwords of `remaining` more characters whose
                                  // first differs from the last
    std::vector<double> m_prefix; // sums of m_next over r <= remaining
    std::vector<int> m_scale;
    std::vector<double> m_total; // by length - 1: the passwords of that length, scaled
                                 // as m_scale[length - 1]
    // By (remaining, state): the largest weight of one member, and the weight from
    // which a member counts as one of the largest.
    struct Best {
        double Most = 0;
        double Sure = 0;
    };
    std::vector<Best> m_best;
};
