#include "siterules/SiteRulesCounter.h"

#include "random/RandomSource.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

namespace {

// A fraction in [0, 1) from the top 27 bits of one word and the top 26 of the next.
double Fraction53(RandomSource& source) {
    const std::uint32_t high = source.NextWord() >> 5;
    const std::uint32_t low = source.NextWord() >> 6;
    return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) * 0x1p-53;
}

// 2^exponent, straight from the bits within the normal range: a weight is rescaled
// on every repeat of a character, and ldexp costs more than the draw.
double PowerOfTwo(int exponent) {
    if (exponent < -1022 || exponent > 1023) {
        return std::ldexp(1.0, exponent);
    }
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// The relative difference below which two weights are taken as one.
constexpr double kSameWeight = 0x1p-50;

// The required rules as the automaton reads them: the different sets in the order
// first given, how often each is asked for, and the allowed characters by the sets
// they belong to (bit i for the i-th set).
struct Layout {
    std::vector<int> Demands;
    std::map<unsigned, std::u32string> ByMet;
};

Layout LayoutOf(const std::u32string& allowed, const std::vector<std::u32string>& required) {
    std::vector<std::u32string> sets;
    Layout layout;
    for (const std::u32string& set : required) {
        const auto found = std::find(sets.begin(), sets.end(), set);
        if (found != sets.end()) {
            ++layout.Demands[static_cast<std::size_t>(found - sets.begin())];
        } else if (sets.size() < static_cast<std::size_t>(SiteRulesCounter::kMaxRequired)) {
            sets.push_back(set);
            layout.Demands.push_back(1);
        }
    }
    for (const char32_t c : allowed) {
        unsigned met = 0;
        for (std::size_t index = 0; index < sets.size(); ++index) {
            if (sets[index].find(c) != std::u32string::npos) {
                met |= 1U << index;
            }
        }
        layout.ByMet[met] += c;
    }
    return layout;
}

std::vector<unsigned> GroupClasses(const Layout& layout) {
    std::vector<unsigned> classes;
    for (const auto& [met, characters] : layout.ByMet) {
        classes.push_back(met);
    }
    return classes;
}

} // namespace

std::size_t SiteRulesCounter::TableRow(const std::u32string& allowed,
                                       const std::vector<std::u32string>& required,
                                       std::size_t limit) {
    const Layout layout = LayoutOf(allowed, required);
    const std::size_t groups = std::max<std::size_t>(layout.ByMet.size(), 1);
    const auto automaton =
        RequiredRulesAutomaton::Build(GroupClasses(layout), layout.Demands, limit / groups);
    if (!automaton || automaton->States() * groups > limit) {
        return 0;
    }
    return automaton->States() * groups;
}

SiteRulesCounter::SiteRulesCounter(const std::u32string& allowed,
                                   const std::vector<std::u32string>& required, int maxLength,
                                   int maxConsecutive)
    : m_maxLength(std::max(maxLength, 1)) {
    m_maxConsecutive = maxConsecutive <= 0 ? m_maxLength : std::min(maxConsecutive, m_maxLength);
    Layout layout = LayoutOf(allowed, required);
    m_automaton = *RequiredRulesAutomaton::Build(GroupClasses(layout), layout.Demands,
                                                 std::numeric_limits<std::size_t>::max());
    m_states = m_automaton.States();
    for (auto& [met, characters] : layout.ByMet) {
        m_groups.push_back({std::move(characters), met});
    }
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        for (const char32_t c : m_groups[group].Characters) {
            m_members.push_back({c, static_cast<std::uint32_t>(group)});
            m_allAscii = m_allAscii && c < 0x80;
        }
    }
    Count();
}

// With T(r, s) the passwords of r more characters from state s whose first differs
// from the last one (T(0, s) = 1 when s meets every rule), a run limit K gives, after
// a run of `run` that took the state to s:
// Completions(n, s, run) = T(n, s) + T(n-1, s') + ... + T(n - (K - run), s''...),
// each term one more repeat of the character, which moves the state on until a
// repeat no longer changes it. From there the terms are differences of the prefix
// sums, which lose nothing that matters: the terms grow with r, so the dropped part
// is the smaller one.
void SiteRulesCounter::Count() {
    const std::size_t groups = m_groups.size();
    const std::size_t row = m_states * groups;
    const auto length = static_cast<std::size_t>(m_maxLength);
    const std::uint32_t met = m_automaton.Met();
    m_next.assign(length * row, 0.0);
    m_prefix.assign(length * row, 0.0);
    m_scale.assign(length, 0);
    m_total.assign(length, 0.0);
    m_best.assign(length * m_states, Best{});
    // Completions at run 1 of the row before, by (state, group).
    std::vector<double> afterOne(row, 0.0);
    const auto afterCharacterOf = [&](std::uint32_t state, std::size_t group) {
        return afterOne[m_automaton.Next(state, group) * groups + group];
    };
    for (int n = 0; n < m_maxLength; ++n) {
        double* const next = m_next.data() + Index(n, 0, 0);
        double* const prefix = m_prefix.data() + Index(n, 0, 0);
        if (n == 0) {
            for (std::size_t g = 0; g < groups; ++g) {
                next[met * groups + g] = 1.0;
            }
            std::copy(next, next + row, prefix);
        } else {
            double largest = 0;
            for (std::uint32_t state = 0; state < m_states; ++state) {
                double all = 0;
                for (std::size_t h = 0; h < groups; ++h) {
                    all += static_cast<double>(m_groups[h].Characters.size()) *
                           afterCharacterOf(state, h);
                }
                for (std::size_t g = 0; g < groups; ++g) {
                    double sum = 0;
                    if (m_groups[g].Characters.size() > 1) {
                        // At least half of `all` is left: the difference loses nothing.
                        sum = all - afterCharacterOf(state, g);
                    } else {
                        for (std::size_t h = 0; h < groups; ++h) {
                            if (h != g) {
                                sum += static_cast<double>(m_groups[h].Characters.size()) *
                                       afterCharacterOf(state, h);
                            }
                        }
                    }
                    next[state * groups + g] = std::max(0.0, sum);
                    largest = std::max(largest, sum);
                }
            }
            const int shift = largest > 0 ? std::ilogb(largest) : 0;
            const auto at = static_cast<std::size_t>(n);
            m_scale[at] = m_scale[at - 1] + shift;
            const double down = std::ldexp(1.0, -shift);
            const double* const before = m_prefix.data() + Index(n - 1, 0, 0);
            for (std::size_t i = 0; i < row; ++i) {
                next[i] *= down;
                prefix[i] = before[i] * down + next[i];
            }
        }
        for (std::uint32_t state = 0; state < m_states; ++state) {
            for (std::size_t h = 0; h < groups; ++h) {
                afterOne[state * groups + h] = Completions(n, state, h, 1);
            }
        }
        double total = 0;
        for (std::size_t h = 0; h < groups; ++h) {
            total += static_cast<double>(m_groups[h].Characters.size()) *
                     afterCharacterOf(RequiredRulesAutomaton::kStart, h);
        }
        m_total[static_cast<std::size_t>(n)] = total;
        for (std::uint32_t state = 0; state < m_states; ++state) {
            Best& best = m_best[static_cast<std::size_t>(n) * m_states + state];
            for (std::size_t h = 0; h < groups; ++h) {
                best.Most = std::max(best.Most, afterCharacterOf(state, h));
            }
            best.Sure = best.Most * (1 - kSameWeight);
        }
    }
}

double SiteRulesCounter::Completions(int remaining, std::uint32_t state, std::size_t group,
                                     int run) const {
    const int repeats = std::min(m_maxConsecutive - run, remaining); // at most, from here
    const int scale = m_scale[static_cast<std::size_t>(remaining)];
    const auto rescaled = [this, scale](const std::vector<double>& table, int r, std::uint32_t s,
                                        std::size_t g) {
        return table[Index(r, s, g)] * PowerOfTwo(m_scale[static_cast<std::size_t>(r)] - scale);
    };
    double sum = 0;
    int repeat = 0;
    for (; repeat <= repeats; ++repeat) {
        const std::uint32_t after = m_automaton.Next(state, group);
        if (after == state) {
            break;
        }
        sum += rescaled(m_next, remaining - repeat, state, group);
        state = after;
    }
    if (repeat <= repeats) {
        // The state stays put from here: a window of the prefix sums.
        const int oldest = remaining - repeats - 1;
        const double window = rescaled(m_prefix, remaining - repeat, state, group) -
                              (oldest >= 0 ? rescaled(m_prefix, oldest, state, group) : 0.0);
        sum += std::max(0.0, window);
    }
    return sum;
}

double SiteRulesCounter::Log2Count(int length) const {
    if (length < 1 || length > m_maxLength) {
        return -std::numeric_limits<double>::infinity();
    }
    const double total = m_total[static_cast<std::size_t>(length) - 1];
    if (total <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    return std::log2(total) + m_scale[static_cast<std::size_t>(length) - 1];
}

bool SiteRulesCounter::Takes(RandomSource& source, int remaining, std::uint32_t state,
                             std::uint32_t index, std::uint32_t last, int run) const {
    const std::uint32_t group = m_members[index].Group;
    const std::uint32_t after = m_automaton.Next(state, group);
    double weight = 0;
    if (index != last) {
        weight = Completions(remaining, after, group, 1);
    } else if (run < m_maxConsecutive) {
        weight = Completions(remaining, after, group, run + 1);
    }
    if (weight <= 0) {
        return false;
    }
    // Weights that differ from the largest by rounding only are the largest: most
    // members are, and they then cost no fraction.
    const Best& best = m_best[static_cast<std::size_t>(remaining) * m_states + state];
    return weight >= best.Sure || Fraction53(source) * best.Most < weight;
}

void SiteRulesCounter::DrawInto(RandomSource& source, char32_t* out) const {
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const Member* const members = m_members.data();
    const auto count = static_cast<std::uint32_t>(m_members.size());
    const std::uint32_t met = m_automaton.Met();
    std::uint32_t state = RequiredRulesAutomaton::kStart;
    std::uint32_t last = kNone; // the member drawn last
    int run = 0;
    for (int remaining = m_maxLength - 1; remaining >= 0; --remaining) {
        std::uint32_t index = 0;
        for (;;) {
            index = count > 1 ? Random(source, count) : 0;
            // Once every rule is met the groups are alike: every member but a repeat
            // leaves the same number of passwords, the largest.
            if ((state == met && index != last) ||
                Takes(source, remaining, state, index, last, run)) {
                break;
            }
        }
        const Member& member = members[index];
        run = index == last ? run + 1 : 1;
        last = index;
        state = m_automaton.Next(state, member.Group);
        *out++ = member.Character;
    }
}

void SiteRulesCounter::Draw(RandomSource& source, std::u32string& out) const {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(m_maxLength));
    DrawInto(source, out.data() + start);
}
