/*
 * Picks the character that gets a caption's "&" and remembers it, case-folded, in one set of taken
 * keys. Callers pass every caption to Reserve before the first Assign, because a caption with its
 * own key keeps it even if that key is already taken.
 */
#include "ui/AccessKeyScope.h"

namespace {

bool StartsWord(const QString& caption, qsizetype index) {
    return index == 0 || !caption.at(index - 1).isLetterOrNumber();
}

} // namespace

qsizetype AccessKeyScope::KeyIndex(const QString& caption) {
    // Stopping one short of the end means a trailing "&" marks nothing.
    for (qsizetype index = 0; index + 1 < caption.size(); ++index) {
        if (caption.at(index) != QLatin1Char('&')) {
            continue;
        }
        if (caption.at(index + 1) != QLatin1Char('&')) {
            return index + 1;
        }
        ++index; // "&&" stands for one "&"
    }
    return -1;
}

QString AccessKeyScope::Folded(QChar character) {
    return QString(character).toCaseFolded();
}

bool AccessKeyScope::IsFree(QChar character) const {
    return character.isLetterOrNumber() && !m_taken.contains(Folded(character));
}

void AccessKeyScope::Reserve(const QString& caption) {
    const qsizetype index = KeyIndex(caption);
    if (index >= 0) {
        m_taken.insert(Folded(caption.at(index)));
    }
}

QString AccessKeyScope::Assign(const QString& caption) {
    if (KeyIndex(caption) >= 0) {
        Reserve(caption);
        return caption;
    }
    // Word starts are tried first: after "File" became "&File", "Find" has no free word start, so
    // the second pass yields "F&ind".
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype index = 0; index < caption.size(); ++index) {
            if (caption.at(index) == QLatin1Char('&') || !IsFree(caption.at(index)) ||
                (wordStartsOnly && !StartsWord(caption, index))) {
                continue;
            }
            m_taken.insert(Folded(caption.at(index)));
            QString withKey = caption;
            withKey.insert(index, QLatin1Char('&'));
            return withKey;
        }
    }
    return caption;
}
