#include "generator/PhraseGaps.h"

#include "generator/TPwdGenWords.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Gap 0 lies before the first word and holds only its start, gap n after the last
// word and holds only its end; those between hold a word's end, the delimiter and the
// next word's start.
enum GapKind { kFirst, kBetween, kLast };
constexpr std::array kKinds{kFirst, kBetween, kLast};

enum Side { kAfterWord, kBeforeWord };

std::vector<Side> SidesOf(GapKind kind) {
    switch (kind) {
    case kFirst:
        return {kBeforeWord};
    case kLast:
        return {kAfterWord};
    case kBetween:
        break;
    }
    return {kAfterWord, kBeforeWord};
}

// The texts one gap comes out as, with their chances, by what landed in it: the digit
// alone, the symbol alone, or both (in either order of insertion).
struct GapOutcomes final {
    QHash<QString, double> Digit;
    QHash<QString, double> Symbol;
    QHash<QString, double> Both;
};

class GapText final {
public:
    GapText(GapKind kind, const QString& delimiter) : m_kind(kind), m_delimiter(delimiter) {}

    // Insertions at a word's start go in front of what is there, at its end behind.
    void Insert(Side side, QChar character) {
        if (side == kBeforeWord) {
            m_before.prepend(character);
        } else {
            m_after.append(character);
        }
    }

    QString Text() const {
        switch (m_kind) {
        case kFirst:
            return m_before;
        case kLast:
            return m_after;
        case kBetween:
            break;
        }
        return m_after + m_delimiter + m_before;
    }

private:
    GapKind m_kind;
    const QString& m_delimiter;
    QString m_after;
    QString m_before;
};

// Each place (a side of a word) takes an insertion with chance 1/(2n); `place` is that.
GapOutcomes OutcomesOf(GapKind kind, const QString& delimiter, double place) {
    GapOutcomes outcomes;
    const double digit = 1.0 / static_cast<double>(kWordDigits.size());
    const double symbol = 1.0 / static_cast<double>(kWordSymbols.size());
    const std::vector<Side> sides = SidesOf(kind);
    for (const Side side : sides) {
        for (const QChar d : kWordDigits) {
            GapText text(kind, delimiter);
            text.Insert(side, d);
            outcomes.Digit[text.Text()] += place * digit;
        }
        for (const QChar s : kWordSymbols) {
            GapText text(kind, delimiter);
            text.Insert(side, s);
            outcomes.Symbol[text.Text()] += place * symbol;
        }
    }
    for (const bool digitFirst : {false, true}) {
        for (const Side digitSide : sides) {
            for (const Side symbolSide : sides) {
                for (const QChar d : kWordDigits) {
                    for (const QChar s : kWordSymbols) {
                        GapText text(kind, delimiter);
                        if (digitFirst) {
                            text.Insert(digitSide, d);
                            text.Insert(symbolSide, s);
                        } else {
                            text.Insert(symbolSide, s);
                            text.Insert(digitSide, d);
                        }
                        outcomes.Both[text.Text()] += 0.5 * place * place * digit * symbol;
                    }
                }
            }
        }
    }
    return outcomes;
}

struct Summary final {
    double Sum = 0;
    double Entropy = 0; // the sum of -p log2 p
    double Likeliest = 0;
};

Summary Summarise(const QHash<QString, double>& chances) {
    Summary summary;
    for (const double p : chances) {
        summary.Sum += p;
        summary.Entropy -= p * std::log2(p);
        summary.Likeliest = std::max(summary.Likeliest, p);
    }
    return summary;
}

} // namespace

PhraseGaps GapTexts(const QString& delimiter, bool insertions) {
    PhraseGaps gaps{{QString()}, {delimiter}, {QString()}};
    if (!insertions) {
        return gaps;
    }
    for (const GapKind kind : kKinds) {
        QStringList& texts = kind == kFirst ? gaps.First : kind == kLast ? gaps.Last : gaps.Between;
        const GapOutcomes outcomes = OutcomesOf(kind, delimiter, 1);
        for (const auto* chances : {&outcomes.Digit, &outcomes.Symbol, &outcomes.Both}) {
            texts.append(chances->keys());
        }
        texts.removeDuplicates();
    }
    return gaps;
}

StrengthFigure GapFigure(int n, const QString& delimiter) {
    if (n <= 0) {
        return {};
    }
    // Gaps are told apart by where they stand, so the tuple's chance is the product
    // over the gaps that took an insertion: the digit's and the symbol's apart, or
    // both together. Only the kind of a gap matters, so each kind is worked out once
    // and weighed by how many gaps are of it.
    const double place = 1.0 / (2.0 * n);
    std::array<Summary, 3> digit;
    std::array<Summary, 3> symbol;
    std::array<Summary, 3> both;
    for (const GapKind kind : kKinds) {
        const GapOutcomes outcomes = OutcomesOf(kind, delimiter, place);
        digit[kind] = Summarise(outcomes.Digit);
        symbol[kind] = Summarise(outcomes.Symbol);
        both[kind] = Summarise(outcomes.Both);
    }
    const std::array<double, 3> gapsOf{1, static_cast<double>(n - 1), 1};
    double bits = 0;
    double likeliest = 0;
    for (const GapKind d : kKinds) {
        for (const GapKind s : kKinds) {
            // Ordered pairs of different gaps of these kinds.
            const double pairs = gapsOf[d] * gapsOf[s] - (d == s ? gapsOf[d] : 0);
            if (pairs <= 0) {
                continue;
            }
            bits += pairs * (symbol[s].Sum * digit[d].Entropy + digit[d].Sum * symbol[s].Entropy);
            likeliest = std::max(likeliest, digit[d].Likeliest * symbol[s].Likeliest);
        }
        if (gapsOf[d] > 0) {
            bits += gapsOf[d] * both[d].Entropy;
            likeliest = std::max(likeliest, both[d].Likeliest);
        }
    }
    return {bits, false, -std::log2(likeliest), false};
}
