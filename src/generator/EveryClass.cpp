#include "generator/EveryClass.h"

#include "generator/uPasswordFormat.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kMaximalClasses = 4;

// The set's members grouped by the classes they belong to: for every mask of
// classes some member has, the probability that one draw gives a member of exactly
// those classes, and the sum of p log2 p over those members.
struct ClassedMembers {
    unsigned Mask = 0;
    double Weight = 0;
    double WeightedLog = 0;
};

QList<ClassedMembers> Classify(const QString& set, const QList<std::u32string>& classes) {
    std::map<char32_t, double> counts;
    const std::u32string members = ToCodePoints(set);
    for (const char32_t member : members) {
        counts[member] += 1;
    }
    std::map<unsigned, ClassedMembers> byMask;
    const auto total = static_cast<double>(members.size());
    for (const auto& [member, count] : counts) {
        unsigned mask = 0;
        for (qsizetype index = 0; index < classes.size(); ++index) {
            if (std::binary_search(classes.at(index).begin(), classes.at(index).end(), member)) {
                mask |= 1U << index;
            }
        }
        const double p = count / total;
        ClassedMembers& group = byMask[mask];
        group.Mask = mask;
        group.Weight += p;
        group.WeightedLog += p * std::log2(p);
    }
    QList<ClassedMembers> classed;
    for (const auto& [mask, group] : byMask) {
        classed.append(group);
    }
    return classed;
}

// How many characters of each class the draws so far hold, each capped at the count
// asked for, as one number: digit i (base count + 1) is class i's. Drawing more of a
// class already met changes nothing, so the capped counts are all a draw needs.
class CappedCounts final {
public:
    CappedCounts(int classCount, int atLeast) : m_classCount(classCount), m_atLeast(atLeast) {
        m_states = 1;
        for (int index = 0; index < classCount; ++index) {
            m_states *= static_cast<std::size_t>(atLeast + 1);
        }
    }
    std::size_t States() const { return m_states; }
    std::size_t Full() const { return m_states - 1; }
    // The state after drawing a member of the classes in mask.
    std::size_t After(std::size_t state, unsigned mask) const {
        std::size_t result = 0;
        std::size_t place = 1;
        for (int index = 0; index < m_classCount; ++index) {
            const auto digit = static_cast<int>(state % static_cast<std::size_t>(m_atLeast + 1));
            state /= static_cast<std::size_t>(m_atLeast + 1);
            const int next = std::min(digit + static_cast<int>((mask >> index) & 1U), m_atLeast);
            result += static_cast<std::size_t>(next) * place;
            place *= static_cast<std::size_t>(m_atLeast + 1);
        }
        return result;
    }
    // After(state, mask) for every state and each mask of the list, looked up.
    std::vector<std::size_t> Transitions(const QList<unsigned>& masks) const {
        std::vector<std::size_t> table(m_states * static_cast<std::size_t>(masks.size()));
        for (std::size_t state = 0; state < m_states; ++state) {
            for (qsizetype index = 0; index < masks.size(); ++index) {
                table[state * static_cast<std::size_t>(masks.size()) +
                      static_cast<std::size_t>(index)] = After(state, masks.at(index));
            }
        }
        return table;
    }

private:
    int m_classCount;
    int m_atLeast;
    std::size_t m_states;
};

// The probability of the draws so far that reached each state, and the sum of
// p log2 p over those draws.
struct Progress {
    std::vector<double> Probability;
    std::vector<double> WeightedLog;
};

void DrawOnce(const Progress& before, const QList<ClassedMembers>& classed,
              const std::vector<std::size_t>& transitions, Progress& after) {
    const std::size_t states = before.Probability.size();
    const auto masks = static_cast<std::size_t>(classed.size());
    std::fill(after.Probability.begin(), after.Probability.end(), 0.0);
    std::fill(after.WeightedLog.begin(), after.WeightedLog.end(), 0.0);
    for (std::size_t state = 0; state < states; ++state) {
        const double probability = before.Probability[state];
        const double weightedLog = before.WeightedLog[state];
        if (probability == 0 && weightedLog == 0) {
            continue;
        }
        for (std::size_t index = 0; index < masks; ++index) {
            const ClassedMembers& group = classed[static_cast<qsizetype>(index)];
            const std::size_t next = transitions[state * masks + index];
            // Appending a member c to a draw x: p(xc) = p(x) p(c), log p(xc) = log p(x) + log p(c).
            after.Probability[next] += probability * group.Weight;
            after.WeightedLog[next] += weightedLog * group.Weight + probability * group.WeightedLog;
        }
    }
}

} // namespace

int FewestCharactersForEveryClass(const QList<unsigned>& memberClasses, int classCount,
                                  int atLeast) {
    atLeast = std::max(atLeast, 1);
    const CappedCounts counts(classCount, atLeast);
    const std::vector<std::size_t> transitions = counts.Transitions(memberClasses);
    const auto masks = static_cast<std::size_t>(memberClasses.size());
    // The states some n characters can reach, for n = 0, 1, 2, ...; every character
    // serves a class, so classCount * atLeast of them are enough if any number is.
    std::vector<bool> reachable(counts.States());
    reachable[0] = true;
    for (int characters = 0; characters <= classCount * atLeast; ++characters) {
        if (reachable[counts.Full()]) {
            return characters;
        }
        std::vector<bool> next(counts.States());
        for (std::size_t state = 0; state < counts.States(); ++state) {
            for (std::size_t index = 0; reachable[state] && index < masks; ++index) {
                next[transitions[state * masks + index]] = true;
            }
        }
        reachable = std::move(next);
    }
    return classCount * atLeast + 1; // some class has no member: no number of characters will do
}

std::int32_t KeptCharacterCount(bool useFormat, const QString& pattern, std::int32_t length) {
    const std::int32_t drawn = std::max(length, 0);
    if (!useFormat) {
        return drawn;
    }
    std::int64_t placed = 0;
    for (const TPwdFmtHolder& holder : ParsePasswordFormat(pattern, length).Holders) {
        placed += holder.Count;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(drawn, placed));
}

EveryClassOdds EveryClassOddsOf(const QString& set, const QList<std::u32string>& classes,
                                std::int32_t kept, int atLeast) {
    if (set.isEmpty() || classes.size() > kMaximalClasses) {
        return {0, 0, 1};
    }
    atLeast = std::max(atLeast, 1);
    const QList<ClassedMembers> classed = Classify(set, classes);
    QList<unsigned> masks;
    for (const ClassedMembers& group : classed) {
        masks.append(group.Mask);
    }
    const auto classCount = static_cast<int>(classes.size());
    const int fewest = FewestCharactersForEveryClass(masks, classCount, atLeast);
    const CappedCounts counts(classCount, atLeast);
    const std::vector<std::size_t> transitions = counts.Transitions(masks);
    const std::size_t full = counts.Full();
    Progress progress{std::vector<double>(counts.States()), std::vector<double>(counts.States())};
    progress.Probability[0] = 1;
    Progress next = progress;
    std::int32_t drawn = 0;
    for (; drawn < kept; ++drawn) {
        double unmet = 0;
        for (std::size_t state = 0; state < full; ++state) {
            unmet += progress.Probability[state];
        }
        if (unmet < 1e-300) {
            break; // every later draw adds the same: see below
        }
        DrawOnce(progress, classed, transitions, next);
        std::swap(progress, next);
    }
    const double probability = progress.Probability[full];
    if (kept < fewest || probability <= 0) {
        return {0, 0, fewest};
    }
    // Once every class is met, each further draw is free and adds p log2 p of one draw.
    double weightedLog = progress.WeightedLog[full];
    double oneDraw = 0;
    for (const ClassedMembers& group : classed) {
        oneDraw += group.WeightedLog;
    }
    weightedLog += static_cast<double>(kept - drawn) * probability * oneDraw;
    // H(X | every class) = log2 P - (1/P) sum over such x of p(x) log2 p(x).
    return {probability, std::log2(probability) - weightedLog / probability, fewest};
}

EveryClassService EveryClassServiceOf(const EveryClassOdds& odds, std::int32_t kept,
                                      std::int32_t length) {
    if (kept < odds.FewestCharacters || odds.Probability <= 0) {
        return EveryClassService::TooShort;
    }
    if (static_cast<double>(length) / odds.Probability > kMaximalExpectedDraws) {
        return EveryClassService::TooUnlikely;
    }
    return EveryClassService::Served;
}
