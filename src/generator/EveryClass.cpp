#include "generator/EveryClass.h"

#include "generator/uPasswordFormat.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr int kMaximalClasses = 4;
constexpr std::size_t kStates = std::size_t{1} << kMaximalClasses;

// The set's members grouped by the classes they belong to: for every mask of
// classes, the probability that one draw gives a member of exactly those classes,
// and the sum of p log2 p over those members.
struct ClassedSet {
    std::array<double, kStates> Weight{};
    std::array<double, kStates> WeightedLog{};
    QList<unsigned> Masks; // the masks that some member has, each once
};

ClassedSet Classify(const QString& set, const QList<std::u32string>& classes) {
    std::map<char32_t, double> counts;
    const std::u32string members = ToCodePoints(set);
    for (const char32_t member : members) {
        counts[member] += 1;
    }
    ClassedSet classed;
    const auto total = static_cast<double>(members.size());
    for (const auto& [member, count] : counts) {
        std::size_t mask = 0;
        for (qsizetype index = 0; index < classes.size(); ++index) {
            if (std::binary_search(classes.at(index).begin(), classes.at(index).end(), member)) {
                mask |= std::size_t{1} << index;
            }
        }
        const double p = count / total;
        if (!classed.Masks.contains(static_cast<unsigned>(mask))) {
            classed.Masks.append(static_cast<unsigned>(mask));
        }
        classed.Weight.at(mask) += p;
        classed.WeightedLog.at(mask) += p * std::log2(p);
    }
    return classed;
}

// The probability of the draws so far that met exactly the classes of each state,
// and the sum of p log2 p over those draws.
struct Progress {
    std::array<double, kStates> Probability{};
    std::array<double, kStates> WeightedLog{};
};

Progress DrawOnce(const Progress& before, const ClassedSet& classed) {
    Progress after;
    for (std::size_t state = 0; state < kStates; ++state) {
        if (before.Probability.at(state) == 0 && before.WeightedLog.at(state) == 0) {
            continue;
        }
        for (std::size_t mask = 0; mask < kStates; ++mask) {
            const double weight = classed.Weight.at(mask);
            if (weight == 0) {
                continue;
            }
            // Appending a member c to a draw x: p(xc) = p(x) p(c), log p(xc) = log p(x) + log p(c).
            after.Probability.at(state | mask) += before.Probability.at(state) * weight;
            after.WeightedLog.at(state | mask) +=
                before.WeightedLog.at(state) * weight +
                before.Probability.at(state) * classed.WeightedLog.at(mask);
        }
    }
    return after;
}

} // namespace

int FewestCharactersForEveryClass(const QList<unsigned>& memberClasses, int classCount) {
    const unsigned every = (1U << classCount) - 1;
    // The sets of classes some n characters can hold, for n = 0, 1, 2, ...
    QList<unsigned> reachable{0};
    for (int characters = 0; characters <= classCount; ++characters) {
        if (reachable.contains(every)) {
            return characters;
        }
        QList<unsigned> next;
        for (const unsigned held : std::as_const(reachable)) {
            for (const unsigned classes : memberClasses) {
                if (!next.contains(held | classes)) {
                    next.append(held | classes);
                }
            }
        }
        reachable = next;
    }
    return classCount + 1; // some class has no member: no number of characters will do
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
                                std::int32_t kept) {
    if (set.isEmpty() || classes.size() > kMaximalClasses) {
        return {0, 0, 1};
    }
    const ClassedSet classed = Classify(set, classes);
    const int fewest =
        FewestCharactersForEveryClass(classed.Masks, static_cast<int>(classes.size()));
    const std::size_t full = (std::size_t{1} << classes.size()) - 1;
    Progress progress;
    progress.Probability.at(0) = 1;
    std::int32_t drawn = 0;
    for (; drawn < kept; ++drawn) {
        double unmet = 0;
        for (std::size_t state = 0; state < kStates; ++state) {
            unmet += state == full ? 0 : progress.Probability.at(state);
        }
        if (unmet < 1e-300) {
            break; // every later draw adds the same: see below
        }
        progress = DrawOnce(progress, classed);
    }
    const double probability = progress.Probability.at(full);
    if (kept < fewest || probability <= 0) {
        return {0, 0, fewest};
    }
    // Once every class is met, each further draw is free and adds p log2 p of one draw.
    double weightedLog = progress.WeightedLog.at(full);
    double oneDraw = 0;
    for (const double part : classed.WeightedLog) {
        oneDraw += part;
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
