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

} // namespace

SiteRulesCounter::SiteRulesCounter(const std::u32string& allowed,
                                   const std::vector<std::u32string>& required, int maxLength,
                                   int maxConsecutive)
    : m_maxLength(std::max(maxLength, 1)) {
    const auto requiredCount = std::min<std::size_t>(required.size(), kMaxRequired);
    m_masks = 1U << requiredCount;
    m_every = m_masks - 1;
    m_maxConsecutive = maxConsecutive <= 0 ? m_maxLength : std::min(maxConsecutive, m_maxLength);
    std::map<unsigned, std::u32string> byMet;
    for (const char32_t c : allowed) {
        unsigned met = 0;
        for (std::size_t index = 0; index < requiredCount; ++index) {
            if (required[index].find(c) != std::u32string::npos) {
                met |= 1U << index;
            }
        }
        byMet[met] += c;
    }
    for (auto& [met, characters] : byMet) {
        m_groups.push_back({std::move(characters), met});
    }
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        for (const char32_t c : m_groups[group].Characters) {
            m_members.push_back({c, m_groups[group].Met, static_cast<std::uint32_t>(group)});
            m_allAscii = m_allAscii && c < 0x80;
        }
    }
    Count();
}

// With T(r) the passwords of r more characters whose first differs from the last one
// (T(0) = 1 once every set is met), a run limit K gives, after a run of `run`:
// Completions(n, run) = T(n) + T(n-1) + ... + T(n - (K - run)), the terms that stop
// before the run would exceed K. These are differences of the prefix sums, which lose
// nothing that matters: the terms grow with r, so the dropped part is the smaller one.
void SiteRulesCounter::Count() {
    const std::size_t groups = m_groups.size();
    const std::size_t row = m_masks * groups;
    const auto length = static_cast<std::size_t>(m_maxLength);
    m_prefix.assign(length * row, 0.0);
    m_afterOne.assign(length * row, 0.0);
    m_scale.assign(length, 0);
    m_best.assign(length * m_masks, Best{});
    std::vector<double> next(row, 0.0);
    for (int n = 0; n < m_maxLength; ++n) {
        if (n == 0) {
            for (std::size_t g = 0; g < groups; ++g) {
                next[m_every * groups + g] = 1.0;
            }
        } else {
            double largest = 0;
            for (unsigned met = 0; met < m_masks; ++met) {
                for (std::size_t g = 0; g < groups; ++g) {
                    double sum = 0;
                    for (std::size_t h = 0; h < groups; ++h) {
                        const auto choices =
                            static_cast<double>(m_groups[h].Characters.size() - (h == g ? 1 : 0));
                        sum += choices * m_afterOne[Index(n - 1, met | m_groups[h].Met, h)];
                    }
                    next[met * groups + g] = sum;
                    largest = std::max(largest, sum);
                }
            }
            const int shift = largest > 0 ? std::ilogb(largest) : 0;
            m_scale[static_cast<std::size_t>(n)] = m_scale[static_cast<std::size_t>(n) - 1] + shift;
            const double down = std::ldexp(1.0, -shift);
            for (double& value : next) {
                value *= down;
            }
            for (std::size_t at = 0; at < row; ++at) {
                m_prefix[Index(n, 0, 0) + at] = m_prefix[Index(n - 1, 0, 0) + at] * down;
            }
        }
        const int oldest = n - m_maxConsecutive; // the first prefix the window leaves out
        const double oldestScale = oldest >= 0
                                       ? PowerOfTwo(m_scale[static_cast<std::size_t>(oldest)] -
                                                    m_scale[static_cast<std::size_t>(n)])
                                       : 0.0;
        for (std::size_t at = 0; at < row; ++at) {
            double& prefix = m_prefix[Index(n, 0, 0) + at];
            prefix += next[at];
            const double dropped =
                oldest >= 0 ? m_prefix[Index(oldest, 0, 0) + at] * oldestScale : 0;
            m_afterOne[Index(n, 0, 0) + at] = std::max(0.0, prefix - dropped);
        }
        for (unsigned met = 0; met < m_masks; ++met) {
            Best& best = m_best[static_cast<std::size_t>(n) * m_masks + met];
            for (std::size_t h = 0; h < groups; ++h) {
                best.Most = std::max(best.Most, m_afterOne[Index(n, met | m_groups[h].Met, h)]);
            }
            best.Sure = best.Most * (1 - kSameWeight);
        }
    }
}

double SiteRulesCounter::Completions(int remaining, unsigned met, std::size_t group,
                                     int run) const {
    const int oldest = remaining - (m_maxConsecutive - run) - 1;
    const double prefix = m_prefix[Index(remaining, met, group)];
    if (oldest < 0) {
        return prefix;
    }
    const double dropped = m_prefix[Index(oldest, met, group)] *
                           PowerOfTwo(m_scale[static_cast<std::size_t>(oldest)] -
                                      m_scale[static_cast<std::size_t>(remaining)]);
    return std::max(0.0, prefix - dropped);
}

double SiteRulesCounter::Log2Count(int length) const {
    if (length < 1 || length > m_maxLength) {
        return -std::numeric_limits<double>::infinity();
    }
    double sum = 0;
    for (std::size_t h = 0; h < m_groups.size(); ++h) {
        sum += static_cast<double>(m_groups[h].Characters.size()) *
               m_afterOne[Index(length - 1, m_groups[h].Met, h)];
    }
    if (sum <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    return std::log2(sum) + m_scale[static_cast<std::size_t>(length) - 1];
}

bool SiteRulesCounter::Takes(RandomSource& source, int remaining, unsigned met, std::uint32_t index,
                             std::uint32_t last, int run) const {
    const Member& member = m_members[index];
    double weight = 0;
    if (index != last) {
        weight = m_afterOne[Index(remaining, met | member.Met, member.Group)];
    } else if (run < m_maxConsecutive) {
        weight = Completions(remaining, met, member.Group, run + 1);
    }
    if (weight <= 0) {
        return false;
    }
    // Weights that differ from the largest by rounding only are the largest: most
    // members are, and they then cost no fraction.
    const Best& best = m_best[static_cast<std::size_t>(remaining) * m_masks + met];
    return weight >= best.Sure || Fraction53(source) * best.Most < weight;
}

void SiteRulesCounter::DrawInto(RandomSource& source, char32_t* out) const {
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const Member* const members = m_members.data();
    const auto count = static_cast<std::uint32_t>(m_members.size());
    const unsigned every = m_every;
    unsigned met = 0;
    std::uint32_t last = kNone; // the member drawn last
    int run = 0;
    for (int remaining = m_maxLength - 1; remaining >= 0; --remaining) {
        std::uint32_t index = 0;
        for (;;) {
            index = count > 1 ? Random(source, count) : 0;
            // Once every set is met the groups are alike: every member but a repeat
            // leaves the same number of passwords, the largest.
            if ((met == every && index != last) ||
                Takes(source, remaining, met, index, last, run)) {
                break;
            }
        }
        const Member& member = members[index];
        run = index == last ? run + 1 : 1;
        last = index;
        met |= member.Met;
        *out++ = member.Character;
    }
}

void SiteRulesCounter::Draw(RandomSource& source, std::u32string& out) const {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(m_maxLength));
    DrawInto(source, out.data() + start);
}
