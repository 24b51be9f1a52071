#include "generator/PassPhraseStrength.h"

#include "generator/Decodability.h"
#include "generator/PhraseDecodability.h"
#include "generator/PhraseGaps.h"
#include "generator/TPwdGenCase.h"
#include "generator/TPwdGenWords.h"
#include "random/Mt19937.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

struct Outcome final {
    QString Text;
    double Probability = 0;
};
using Outcomes = std::vector<Outcome>;

double Entropy(const std::vector<double>& probabilities) {
    double bits = 0;
    for (const double p : probabilities) {
        if (p > 0) {
            bits -= p * std::log2(p);
        }
    }
    return bits;
}

// Each word as its case makes it, with how likely it comes out; random case splits a
// line's weight evenly between its lower- and upper-case forms.
Outcomes WordOutcomes(const PasswordParameters& parameters, const QStringList& words) {
    Mt19937 unused;
    std::map<QString, double> weights;
    for (const QString& word : words) {
        if (parameters.WordCase == pgcRandom) {
            weights[word.toLower()] += 0.5;
            weights[word.toUpper()] += 0.5;
        } else {
            weights[ApplyWordCase(word, parameters.WordCase, unused)] += 1;
        }
    }
    Outcomes outcomes;
    for (const auto& [text, weight] : weights) {
        outcomes.push_back({text, weight / static_cast<double>(words.size())});
    }
    return outcomes;
}

bool IsInserted(QChar character) {
    return kWordDigits.contains(character) || kWordSymbols.contains(character);
}

bool HoldsInserted(const QString& text, QChar except = QChar()) {
    return std::any_of(text.begin(), text.end(), [except](QChar character) {
        return character != except && IsInserted(character);
    });
}

// The inserted characters of one kind as the reading sees them: each one that occurs
// in a word or the delimiter on its own, the others as one stand-in (their value is
// then read off the text, worth log2 of how many they are).
struct InsertedValue final {
    QChar Character;
    double Probability = 0;
    int Alike = 1; // how many values the stand-in is
};

std::vector<InsertedValue> InsertedValues(const QString& set, const QString& seen, QChar standIn) {
    std::vector<InsertedValue> values;
    int inert = 0;
    const double each = 1.0 / static_cast<double>(set.size());
    for (const QChar character : set) {
        if (seen.contains(character)) {
            values.push_back({character, each, 1});
        } else {
            ++inert;
        }
    }
    if (inert > 0) {
        values.push_back({standIn, each * inert, inert});
    }
    return values;
}

// Private-use characters stand in for the digits and symbols that occur nowhere else.
const QChar kDigitStandIn(0xE000);
const QChar kSymbolStandIn(0xE001);

// Shannon entropy and min-entropy of texts counted with their probabilities, given the
// stand-ins they hold.
struct Counted final {
    QHash<QString, double> Texts;
    std::vector<InsertedValue> Digits;
    std::vector<InsertedValue> Symbols;
};

StrengthFigure FigureOf(const Counted& counted) {
    std::vector<double> probabilities;
    double likeliest = 0;
    for (auto it = counted.Texts.begin(); it != counted.Texts.end(); ++it) {
        probabilities.push_back(it.value());
        double p = it.value();
        for (const auto* values : {&counted.Digits, &counted.Symbols}) {
            for (const InsertedValue& value : *values) {
                if (value.Alike > 1 && it.key().contains(value.Character)) {
                    p /= value.Alike;
                }
            }
        }
        likeliest = std::max(likeliest, p);
    }
    double bits = Entropy(probabilities);
    for (const auto* values : {&counted.Digits, &counted.Symbols}) {
        for (const InsertedValue& value : *values) {
            bits += value.Probability * std::log2(static_cast<double>(value.Alike));
        }
    }
    return {bits, false, likeliest > 0 ? -std::log2(likeliest) : 0, false};
}

// The ways one word comes out with the insertions that land on it (none, the digit,
// the symbol, or both in either order), with their probabilities.
struct Dressing final {
    QString Text;
    double Probability = 0;
};

void Dress(const QString& word, bool digit, bool symbol, const Counted& counted,
           std::vector<Dressing>& out) {
    out.clear();
    const auto put = [](const QString& text, QChar character, bool atEnd) {
        return atEnd ? text + character : character + text;
    };
    if (!digit && !symbol) {
        out.push_back({word, 1});
        return;
    }
    if (digit != symbol) {
        for (const InsertedValue& value : digit ? counted.Digits : counted.Symbols) {
            for (const bool atEnd : {false, true}) {
                out.push_back({put(word, value.Character, atEnd), value.Probability / 2});
            }
        }
        return;
    }
    for (const bool digitFirst : {false, true}) {
        for (const InsertedValue& d : counted.Digits) {
            for (const InsertedValue& s : counted.Symbols) {
                for (const bool firstAtEnd : {false, true}) {
                    for (const bool secondAtEnd : {false, true}) {
                        const QChar first = digitFirst ? d.Character : s.Character;
                        const QChar second = digitFirst ? s.Character : d.Character;
                        out.push_back({put(put(word, first, firstAtEnd), second, secondAtEnd),
                                       d.Probability * s.Probability / 8});
                    }
                }
            }
        }
    }
}

// Every phrase counted: word by word, the texts so far with which insertions have
// landed, merged where they are alike. The digit lands on each word not yet passed
// with equal chance, independently of the symbol. Nothing when it would cost more
// than the work allowed.
std::optional<StrengthFigure> CountedFigure(const Outcomes& outcomes, int n,
                                            const QString& delimiter, bool insertions,
                                            double countingWork) {
    const auto words = static_cast<double>(outcomes.size());
    // Every first word is a text of its own, so the second word costs this at least.
    if (n > 1 && words * words > countingWork) {
        return std::nullopt;
    }
    QString seen = delimiter;
    for (const Outcome& outcome : outcomes) {
        seen += outcome.Text;
    }
    Counted counted;
    if (insertions) {
        counted.Digits = InsertedValues(kWordDigits, seen, kDigitStandIn);
        counted.Symbols = InsertedValues(kWordSymbols, seen, kSymbolStandIn);
    }
    const auto branches =
        static_cast<double>(1 + 2 * (counted.Digits.size() + counted.Symbols.size()) +
                            8 * counted.Digits.size() * counted.Symbols.size());
    // The first character of a key says which insertions have landed (bit 0 the digit,
    // bit 1 the symbol).
    const int allLanded = insertions ? 3 : 0;
    QHash<QString, double> states{{QString(QChar(0)), 1.0}};
    double work = 0;
    std::vector<Dressing> dressings;
    for (int index = 0; index < n; ++index) {
        work += static_cast<double>(states.size()) * words * branches;
        if (work > countingWork) {
            return std::nullopt;
        }
        const double here = 1.0 / (n - index);
        QHash<QString, double> next;
        for (auto it = states.begin(); it != states.end(); ++it) {
            const int landed = it.key().at(0).unicode();
            const QString text = it.key().mid(1);
            for (int digitHere = 0; digitHere < 2; ++digitHere) {
                for (int symbolHere = 0; symbolHere < 2; ++symbolHere) {
                    // An insertion lands here only if it is asked for and has not landed.
                    const int arriving = digitHere | (symbolHere << 1);
                    if ((arriving & ~(allLanded & ~landed)) != 0) {
                        continue;
                    }
                    const int now = landed | arriving;
                    double chance = it.value();
                    for (const auto& [isHere, bit] : {std::pair{digitHere, 1}, {symbolHere, 2}}) {
                        if ((allLanded & bit) != 0 && (landed & bit) == 0) {
                            chance *= isHere != 0 ? here : 1 - here;
                        }
                    }
                    if (chance <= 0) {
                        continue;
                    }
                    for (const Outcome& word : outcomes) {
                        Dress(word.Text, digitHere != 0, symbolHere != 0, counted, dressings);
                        for (const Dressing& dressing : dressings) {
                            QString key = QString(QChar(now)) + text;
                            if (index > 0) {
                                key += delimiter;
                            }
                            key += dressing.Text;
                            next[key] += chance * word.Probability * dressing.Probability;
                        }
                    }
                }
            }
        }
        states = std::move(next);
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        counted.Texts[it.key().mid(1)] += it.value();
    }
    return FigureOf(counted);
}

// What the reading is told on top of the text to make it one way only: a class of each
// word (how many delimiters it holds, or its length). Exact when every word is in one
// class; otherwise the entropy of the words given their classes, H(T) >= H(T | classes),
// and given the classes the text is read back one way.
struct ClassBound final {
    double Bits = 0;           // n times the entropy of a word given its class
    double MinEntropyBits = 0; // -n log2 of the sum over classes of their likeliest word
    bool OneClass = true;
};

template <typename ClassOf>
ClassBound ClassBoundOf(const Outcomes& outcomes, int n, ClassOf classOf) {
    std::map<qsizetype, std::vector<double>> classes;
    for (const Outcome& outcome : outcomes) {
        classes[classOf(outcome.Text)].push_back(outcome.Probability);
    }
    double given = 0;
    double likeliest = 0;
    for (const auto& [name, probabilities] : classes) {
        double total = 0;
        for (const double p : probabilities) {
            total += p;
        }
        std::vector<double> within;
        for (const double p : probabilities) {
            within.push_back(p / total);
        }
        given += total * Entropy(within);
        likeliest += *std::max_element(probabilities.begin(), probabilities.end());
    }
    return {n * given, -n * std::log2(likeliest), classes.size() == 1};
}

QStringList WithDelimiter(const Outcomes& outcomes, const QString& delimiter) {
    QStringList codewords;
    for (const Outcome& outcome : outcomes) {
        codewords.append(outcome.Text + delimiter);
    }
    return codewords;
}

} // namespace

StrengthFigure PassPhraseFigure(const PasswordParameters& parameters, const QStringList& words,
                                double countingWork) {
    const int n = parameters.NumberOfWords;
    if (words.isEmpty() || n <= 0) {
        return {};
    }
    const Outcomes outcomes = WordOutcomes(parameters, words);
    const QString& delimiter = parameters.WordDelimiter;
    const bool insertions = parameters.AddRandomDigitAndSymbol;
    const bool oneCharacter = delimiter.size() == 1;
    const QChar single = oneCharacter ? delimiter.at(0) : QChar();

    // Given the classes, the text splits into words and the texts between them: at
    // each delimiter when it is one character, else at the lengths. The insertions
    // stay readable between the words when no word is empty and neither the words nor
    // a longer delimiter hold a digit or a symbol; a one-character delimiter may be
    // one when the words split around it into non-empty pieces.
    const bool noEmptyWord = std::none_of(outcomes.begin(), outcomes.end(),
                                          [](const Outcome& o) { return o.Text.isEmpty(); });
    bool gapsReadable = noEmptyWord;
    for (const Outcome& outcome : outcomes) {
        if (oneCharacter) {
            gapsReadable = gapsReadable && !HoldsInserted(outcome.Text, single);
            if (IsInserted(single)) {
                gapsReadable = gapsReadable && !outcome.Text.split(single).contains(QString());
            }
        } else {
            gapsReadable =
                gapsReadable && !HoldsInserted(outcome.Text) && !HoldsInserted(delimiter);
        }
    }
    const StrengthFigure gaps =
        insertions && gapsReadable ? GapFigure(n, delimiter) : StrengthFigure{};

    // Always sound: told each word's length (and every insertion), the text is read
    // back one way, though the insertions then add nothing.
    const ClassBound byLength =
        ClassBoundOf(outcomes, n, [](const QString& w) { return w.size(); });
    StrengthFigure figure{byLength.Bits, true, byLength.MinEntropyBits, true};
    const auto consider = [&figure](const ClassBound& bound, const StrengthFigure& added) {
        const StrengthFigure candidate{bound.Bits + added.Bits, !bound.OneClass,
                                       bound.MinEntropyBits + added.MinEntropyBits,
                                       !bound.OneClass};
        if (!candidate.BitsIsLowerBound) {
            figure = candidate;
        } else {
            figure.Bits = std::max(figure.Bits, candidate.Bits);
            figure.MinEntropyBits = std::max(figure.MinEntropyBits, candidate.MinEntropyBits);
        }
    };
    if (!insertions || gapsReadable) {
        if (oneCharacter) {
            const ClassBound byDelimiters =
                ClassBoundOf(outcomes, n, [single](const QString& w) { return w.count(single); });
            // Words that hold the delimiter may still read one way: the text with one more
            // delimiter is the words each followed by the delimiter, so a uniquely
            // decodable set of those leaves one reading. With insertions an inserted
            // delimiter can stand in for one, which needs a test of its own.
            consider(!byDelimiters.OneClass && !insertions &&
                             IsUniquelyDecodable(WithDelimiter(outcomes, delimiter))
                         ? ClassBoundOf(outcomes, n, [](const QString&) { return 0; })
                         : byDelimiters,
                     gaps);
        } else {
            consider(IsUniquelyDecodable(WithDelimiter(outcomes, delimiter))
                         ? ClassBoundOf(outcomes, n, [](const QString&) { return 0; })
                         : byLength,
                     gaps);
        }
    }
    // Read back one way as words and the gap texts between them, the text tells both,
    // and the insertions are drawn apart from the words: H = n H(word) + H(gaps). The
    // test lets each gap take a digit and a symbol, more than is drawn, so passing it
    // is enough.
    if (figure.BitsIsLowerBound && insertions) {
        QStringList texts;
        for (const Outcome& outcome : outcomes) {
            texts.append(outcome.Text);
        }
        if (PhraseReadsOneWay(texts, GapTexts(delimiter, true))) {
            consider(ClassBoundOf(outcomes, n, [](const QString&) { return 0; }),
                     GapFigure(n, delimiter));
        }
    }
    if (figure.BitsIsLowerBound) {
        if (const auto counted = CountedFigure(outcomes, n, delimiter, insertions, countingWork)) {
            return *counted;
        }
    }
    return figure;
}
