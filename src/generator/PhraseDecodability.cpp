#include "generator/PhraseDecodability.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// What a reading takes next: the first gap, a word, the gap after a word (between
// gaps lead to a word, the last gap to the end), or nothing more.
enum Kind { kFirstGap, kWord, kGapAfterWord, kEnd, kKinds };

struct Piece final {
    QString Text;
    Kind Next = kEnd;
    bool operator<(const Piece& other) const { return Text < other.Text; }
};

// The pieces each kind can take: sorted, so that those starting with a text are one
// range, and by text, so that those equal to one of its starts are found at once.
class Pieces final {
public:
    Pieces(const QStringList& words, const PhraseGaps& gaps) {
        const auto add = [this](Kind kind, const QStringList& texts, Kind next) {
            for (const QString& text : QSet<QString>(texts.begin(), texts.end())) {
                m_pieces[kind].push_back({text, next});
                m_byText[kind][text].push_back({text, next});
                m_longest[kind] = std::max(m_longest[kind], text.size());
            }
        };
        add(kFirstGap, gaps.First, kWord);
        add(kWord, words, kGapAfterWord);
        add(kGapAfterWord, gaps.Between, kWord);
        add(kGapAfterWord, gaps.Last, kEnd);
        for (auto& pieces : m_pieces) {
            std::sort(pieces.begin(), pieces.end());
        }
    }

    const std::vector<Piece>& Of(Kind kind) const { return m_pieces[kind]; }

    // Calls found(piece) for every piece of the kind that is a prefix of text, equal
    // to it included.
    template <typename Found> void PrefixesOf(Kind kind, const QString& text, Found found) const {
        const qsizetype longest = std::min(text.size(), m_longest[kind]);
        for (qsizetype length = 0; length <= longest; ++length) {
            const auto it = m_byText[kind].constFind(text.left(length));
            if (it != m_byText[kind].cend()) {
                std::for_each(it->begin(), it->end(), found);
            }
        }
    }

    // Calls found(piece) for every piece of the kind that is text followed by more.
    template <typename Found> void LongerThan(Kind kind, const QString& text, Found found) const {
        const std::vector<Piece>& pieces = m_pieces[kind];
        for (auto it = std::lower_bound(pieces.begin(), pieces.end(), Piece{text, kEnd});
             it != pieces.end() && it->Text.startsWith(text); ++it) {
            if (it->Text.size() > text.size()) {
                found(*it);
            }
        }
    }

private:
    std::array<std::vector<Piece>, kKinds> m_pieces;
    std::array<QHash<QString, std::vector<Piece>>, kKinds> m_byText;
    std::array<qsizetype, kKinds> m_longest{};
};

// Two readings of one text that have parted: the one behind still has to read
// Dangling, which the one ahead has read already; each is about to take a piece of
// its kind. Dangling empty: they stand level.
struct Parting final {
    QString Dangling;
    Kind Behind = kEnd;
    Kind Ahead = kEnd;
};

QString KeyOf(const Parting& parting) {
    Kind behind = parting.Behind;
    Kind ahead = parting.Ahead;
    if (parting.Dangling.isEmpty() && ahead < behind) {
        std::swap(behind, ahead); // level readings have no order
    }
    return QString(QChar(u'0' + behind)) + QChar(u'0' + ahead) + parting.Dangling;
}

} // namespace

bool PhraseReadsOneWay(const QStringList& words, const PhraseGaps& gaps) {
    if (words.isEmpty() || words.contains(QString())) {
        return false;
    }
    // Two readings of one text that differ part at some piece, where both stand level
    // about to take a piece of the same kind; from there only the reading behind
    // moves (either one while they stand level), so every pair of readings is followed
    // and the dangling texts, ends of pieces, are finitely many. Level again in the
    // same kind means two readings: every kind can be finished (a word, then the
    // empty last gap), and the same rest finishes both.
    const Pieces pieces(words, gaps);
    QSet<QString> seen;
    std::vector<Parting> pending;
    bool twoWays = false;
    const auto reach = [&](const Parting& parting) {
        if (parting.Dangling.isEmpty() && parting.Behind == parting.Ahead) {
            twoWays = true;
            return;
        }
        const QString key = KeyOf(parting);
        if (!seen.contains(key)) {
            seen.insert(key);
            pending.push_back(parting);
        }
    };
    for (const Kind kind : {kFirstGap, kWord, kGapAfterWord}) {
        // Different pieces of one kind, one the start of the other.
        for (const Piece& piece : pieces.Of(kind)) {
            pieces.PrefixesOf(kind, piece.Text, [&](const Piece& other) {
                if (other.Text != piece.Text || other.Next != piece.Next) {
                    reach({piece.Text.mid(other.Text.size()), other.Next, piece.Next});
                }
            });
        }
    }
    while (!pending.empty() && !twoWays) {
        const Parting parting = pending.back();
        pending.pop_back();
        if (parting.Dangling.isEmpty()) {
            for (const auto& [moving, waiting] :
                 {std::pair{parting.Behind, parting.Ahead}, {parting.Ahead, parting.Behind}}) {
                for (const Piece& piece : pieces.Of(moving)) {
                    reach({piece.Text, waiting, piece.Next});
                }
            }
            continue;
        }
        // The reading behind takes a piece that ends within the dangling text, or one
        // that runs past it and so puts it ahead.
        pieces.PrefixesOf(parting.Behind, parting.Dangling, [&](const Piece& piece) {
            reach({parting.Dangling.mid(piece.Text.size()), piece.Next, parting.Ahead});
        });
        pieces.LongerThan(parting.Behind, parting.Dangling, [&](const Piece& piece) {
            reach({piece.Text.mid(parting.Dangling.size()), parting.Ahead, piece.Next});
        });
    }
    return !twoWays;
}
