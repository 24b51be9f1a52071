#include "siterules/RequiredRulesAutomaton.h"

#include <algorithm>
#include <map>

namespace {

// For every group, how many of its characters the password holds so far, capped at
// the most it can serve.
using Counts = std::vector<std::uint16_t>;

// The counts explored before the minimal automaton is formed: a few megabytes.
constexpr std::size_t kMaxExplored = std::size_t{1} << 14;

// Hall's condition: every set of classes (bit i for class i) asks for no more rules
// than the characters that belong to one of its classes.
bool MeetsHall(const Counts& counts, const std::vector<unsigned>& groupClasses,
               const std::vector<int>& asked) {
    for (unsigned set = 1; set < asked.size(); ++set) {
        int held = 0;
        for (std::size_t group = 0; group < counts.size(); ++group) {
            held += (groupClasses[group] & set) != 0 ? counts[group] : 0;
        }
        if (held < asked[set]) {
            return false;
        }
    }
    return true;
}

// States with the same future are one state (Moore's refinement): counts that differ
// where no rule needs them would otherwise split states no password tells apart.
// Every state that meets the rules is one: no character can undo them.
std::vector<std::uint32_t> EquivalenceClasses(const std::vector<std::uint32_t>& next,
                                              std::size_t groups, const std::vector<bool>& meets) {
    const std::size_t states = meets.size();
    std::vector<std::uint32_t> classOf(states);
    for (std::size_t state = 0; state < states; ++state) {
        classOf[state] = meets[state] ? 1 : 0;
    }
    std::size_t classes = std::count(meets.begin(), meets.end(), true) % states == 0 ? 1 : 2;
    for (;;) {
        std::map<std::vector<std::uint32_t>, std::uint32_t> signatures;
        std::vector<std::uint32_t> refined(states);
        for (std::size_t state = 0; state < states; ++state) {
            std::vector<std::uint32_t> signature{classOf[state]};
            for (std::size_t group = 0; group < groups; ++group) {
                signature.push_back(classOf[next[state * groups + group]]);
            }
            refined[state] =
                signatures
                    .emplace(std::move(signature), static_cast<std::uint32_t>(signatures.size()))
                    .first->second;
        }
        classOf = std::move(refined);
        if (signatures.size() == classes) {
            return classOf;
        }
        classes = signatures.size();
    }
}

} // namespace

std::optional<RequiredRulesAutomaton>
RequiredRulesAutomaton::Build(const std::vector<unsigned>& groupClasses,
                              const std::vector<int>& demands, std::size_t maxStates) {
    const unsigned sets = 1U << demands.size();
    std::vector<int> asked(sets, 0);
    for (unsigned set = 1; set < sets; ++set) {
        for (std::size_t index = 0; index < demands.size(); ++index) {
            asked[set] += (set & (1U << index)) != 0 ? demands[index] : 0;
        }
    }
    // A group never serves more rules than its classes ask for: counts stop there.
    const std::size_t groups = groupClasses.size();
    Counts cap(groups, 0);
    for (std::size_t group = 0; group < groups; ++group) {
        cap[group] = static_cast<std::uint16_t>(std::min(asked[groupClasses[group]], 0xFFFF));
    }
    std::map<Counts, std::uint32_t> indexOf;
    std::vector<Counts> counts{Counts(groups, 0)};
    indexOf.emplace(counts[0], 0);
    std::vector<std::uint32_t> next;
    for (std::size_t state = 0; state < counts.size(); ++state) {
        for (std::size_t group = 0; group < groups; ++group) {
            Counts after = counts[state];
            after[group] = std::min<std::uint16_t>(after[group] + 1, cap[group]);
            const auto [found, added] =
                indexOf.emplace(after, static_cast<std::uint32_t>(counts.size()));
            if (added) {
                if (counts.size() >= kMaxExplored) {
                    return std::nullopt;
                }
                counts.push_back(std::move(after));
            }
            next.push_back(found->second);
        }
    }
    // Met when every group has all it can serve, the one state no group changes.
    const std::uint32_t met = indexOf.at(cap);
    std::vector<bool> meets(counts.size());
    for (std::size_t state = 0; state < counts.size(); ++state) {
        meets[state] = MeetsHall(counts[state], groupClasses, asked);
    }
    const std::vector<std::uint32_t> classOf = EquivalenceClasses(next, groups, meets);

    RequiredRulesAutomaton automaton;
    automaton.m_groups = groups;
    automaton.m_states = *std::max_element(classOf.begin(), classOf.end()) + 1;
    if (automaton.m_states > maxStates) {
        return std::nullopt;
    }
    automaton.m_met = classOf[met];
    automaton.m_next.assign(std::size_t{automaton.m_states} * groups, 0);
    for (std::size_t state = 0; state < counts.size(); ++state) {
        for (std::size_t group = 0; group < groups; ++group) {
            automaton.m_next[classOf[state] * groups + group] =
                classOf[next[state * groups + group]];
        }
    }
    return automaton;
}
