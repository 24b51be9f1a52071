// The automaton of required rules: as few states as the rules can tell apart, and a
// state where every rule is met that no character leaves.

#include "siterules/RequiredRulesAutomaton.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

struct StatesCase {
    const char* name;
    std::vector<unsigned> groupClasses; // bit i: the group's characters are in class i
    std::vector<int> demands;
    std::uint32_t states;
};

void PrintTo(const StatesCase& c, std::ostream* out) {
    PrintCase(out, c.name, "groups", c.groupClasses.size(), "classes", c.demands.size(), "states",
              c.states);
}

class RequiredRulesAutomatonTest : public testing::TestWithParam<StatesCase> {};

TEST_P(RequiredRulesAutomatonTest, HasAsFewStatesAsTheRulesTellApart) {
    const StatesCase& c = GetParam();
    const auto automaton = RequiredRulesAutomaton::Build(c.groupClasses, c.demands, 1000);
    ASSERT_TRUE(automaton.has_value());
    EXPECT_EQ(automaton->States(), c.states);
    for (std::size_t group = 0; group < c.groupClasses.size(); ++group) {
        EXPECT_EQ(automaton->Next(automaton->Met(), group), automaton->Met()) << group;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredRulesAutomatonTest,
    testing::Values(
        StatesCase{"NoRules", {0}, {}, 1},
        // Four disjoint classes, each met or not.
        StatesCase{"FourDisjointClasses", {1, 2, 4, 8}, {1, 1, 1, 1}, 16},
        // The same with the third asked for twice: 0, 1 or 2 of it.
        StatesCase{"OneClassTwice", {1, 2, 4, 8}, {1, 1, 2, 1}, 24},
        // [a] and [ab]: after b or bb only an a is missing, one state for both.
        StatesCase{"SubsetAndSuperset", {3, 2}, {1, 1}, 4},
        // [ab] twice and [bc] over a, b, c and d (in none): the minimal automaton has 8.
        StatesCase{"RepeatedAndOverlapping", {1, 3, 2, 0}, {2, 1}, 8}),
    CaseName);

TEST(RequiredRulesAutomatonTest, RefusesMoreStatesThanAllowed) {
    EXPECT_FALSE(RequiredRulesAutomaton::Build({1, 2, 4, 8}, {1, 1, 1, 1}, 15).has_value());
    EXPECT_TRUE(RequiredRulesAutomaton::Build({1, 2, 4, 8}, {1, 1, 1, 1}, 16).has_value());
}

} // namespace
