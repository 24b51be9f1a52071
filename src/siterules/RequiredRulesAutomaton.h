#pragma once
// How far a password's characters go towards its required rules, as a small automaton
// over groups of characters (the characters that belong to the same required classes).
// The rules are met when each can be given a position of its own that holds a
// character of its class, so a class named twice needs two such characters. By
// Hall's theorem that is so when every set of classes is asked for no more often
// than the characters that belong to one of them; a state holds, for every set of
// classes, that count of characters capped at what the set asks for.

#include <cstdint>
#include <optional>
#include <vector>

class RequiredRulesAutomaton final {
public:
    // groupClasses: for each group, bit i when its characters belong to class i.
    // demands: for each class, how many required rules name it (at most 16 classes,
    // each asked for at least once, every class holding a group). Nothing when more
    // than maxStates states arise.
    static std::optional<RequiredRulesAutomaton> Build(const std::vector<unsigned>& groupClasses,
                                                       const std::vector<int>& demands,
                                                       std::size_t maxStates);

    static constexpr std::uint32_t kStart = 0;

    // No state yet: one to be assigned a built automaton.
    RequiredRulesAutomaton() = default;

    std::uint32_t States() const { return m_states; }
    // The state after one more character of the group.
    std::uint32_t Next(std::uint32_t state, std::size_t group) const {
        return m_next[state * m_groups + group];
    }
    // The one state where every rule is met; no character leaves it.
    std::uint32_t Met() const { return m_met; }

private:
    std::size_t m_groups = 0;
    std::uint32_t m_states = 0;
    std::uint32_t m_met = 0;
    std::vector<std::uint32_t> m_next; // by state, then group
};
