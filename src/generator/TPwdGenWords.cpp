/*
 * Draws words from the list the caller filled, recases them, optionally inserts a digit and a
 * symbol, then joins them. Word picks and insertions use one random source in turn, so moving a
 * step changes the phrase that a given source yields.
 */
#include "generator/TPwdGenWords.h"

#include "random/RandomSource.h"
#include "text/CodePoints.h"

QString JoinWords(const QStringList& list, const QString& delimiter) {
    return list.join(delimiter);
}

void InsertRandomChar(QStringList& list, const QString& chars, RandomSource& source) {
    const std::u32string members = ToCodePoints(chars);
    if (list.isEmpty() || members.empty()) {
        return;
    }
    const auto item = RandomInRange(source, 0, static_cast<std::int32_t>(list.size()) - 1);
    // Drawn from 1 and shifted down: ten characters give 1 to 10, hence indices 0 to 9.
    const auto index = RandomInRange(source, 1, static_cast<std::int32_t>(members.size())) - 1;
    const QString character = FromCodePoints(std::u32string_view(members).substr(index, 1));
    QString& word = list[item];
    word = RandomBoolean(source) ? word + character : character + word;
}

QString TPwdGenWords::DoGenerate() {
    // An empty list would make lastIndex -1, which is no valid range.
    if (m_words.isEmpty() || m_numWords <= 0) {
        return {};
    }
    QStringList phrase;
    phrase.reserve(m_numWords);
    const auto lastIndex = static_cast<std::int32_t>(m_words.size()) - 1;
    for (int count = 0; count < m_numWords; ++count) {
        const QString& word = m_words.at(RandomInRange(Source(), 0, lastIndex));
        phrase.append(ApplyWordCase(word, m_wordCase, Source()));
    }
    // After the case, so the digit and the symbol are never case-converted.
    if (m_addRandomDigitAndSymbol) {
        // Order shows when both land on the same end of one word: "cat" becomes "cat7#" or
        // "cat#7".
        if (RandomBoolean(Source())) {
            InsertRandomChar(phrase, kWordDigits, Source());
            InsertRandomChar(phrase, kWordSymbols, Source());
        } else {
            InsertRandomChar(phrase, kWordSymbols, Source());
            InsertRandomChar(phrase, kWordDigits, Source());
        }
    }
    return JoinWords(phrase, m_delimiter);
}
