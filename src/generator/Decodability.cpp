#include "generator/Decodability.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// The codewords sorted, so those that start with a text are one range.
class SortedCodewords final {
public:
    explicit SortedCodewords(const QSet<QString>& codewords)
        : m_words(codewords.begin(), codewords.end()) {
        std::sort(m_words.begin(), m_words.end());
    }

    // Calls found(rest) for every codeword that is `text` followed by a non-empty rest.
    template <typename Found> void Extensions(const QString& text, Found found) const {
        for (auto it = std::lower_bound(m_words.begin(), m_words.end(), text);
             it != m_words.end() && it->startsWith(text); ++it) {
            if (it->size() > text.size()) {
                found(it->mid(text.size()));
            }
        }
    }

private:
    std::vector<QString> m_words;
};

} // namespace

bool IsUniquelyDecodable(const QStringList& list) {
    const QSet<QString> codewords(list.begin(), list.end());
    if (codewords.contains(QString())) {
        return false;
    }
    const SortedCodewords sorted(codewords);
    // The dangling suffixes: what is left over when one reading runs ahead of another.
    // They are suffixes of codewords, so the search ends.
    QSet<QString> seen;
    std::vector<QString> pending;
    const auto add = [&seen, &pending](const QString& suffix) {
        if (!seen.contains(suffix)) {
            seen.insert(suffix);
            pending.push_back(suffix);
        }
    };
    for (const QString& word : codewords) {
        sorted.Extensions(word, add);
    }
    while (!pending.empty()) {
        const QString suffix = pending.back();
        pending.pop_back();
        if (codewords.contains(suffix)) {
            return false; // the two readings can end together
        }
        sorted.Extensions(suffix, add);
        for (qsizetype length = 1; length < suffix.size(); ++length) {
            if (codewords.contains(suffix.left(length))) {
                add(suffix.mid(length));
            }
        }
    }
    return true;
}
