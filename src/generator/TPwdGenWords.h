#pragma once
// Pass phrases: words drawn from a list with replacement, each put into the chosen
// case, optionally with one random digit and one random symbol stuck to the start
// or end of random words, joined by a delimiter.

#include "generator/TPwdGen.h"
#include "generator/TPwdGenCase.h"

#include <QStringList>

inline const QString kWordDigits = QStringLiteral("1234567890");
// The ASCII punctuation from "!" to "~" without the double quote and the apostrophe.
inline const QString kWordSymbols = QStringLiteral("!#$%&()*+,-./:;<=>?@[\\]^_`{|}~");

// The items with the delimiter between neighbours; empty for an empty list.
QString JoinWords(const QStringList& list, const QString& delimiter);

// Puts one random character of chars at the start or the end of one random item:
// draws the item, then the character, then the side (true: the end). No draws when
// either is empty.
void InsertRandomChar(QStringList& list, const QString& chars, RandomSource& source);

class TPwdGenWords final : public TPwdGen {
public:
    using TPwdGen::TPwdGen;

    // The candidate words; callers fill the list the generator owns.
    QStringList& Words() { return m_words; }
    const QStringList& Words() const { return m_words; }

    int WordCase() const { return m_wordCase; }
    void SetWordCase(int value) { m_wordCase = value; }
    int NumWords() const { return m_numWords; }
    void SetNumWords(int value) { m_numWords = value; }
    const QString& Delimiter() const { return m_delimiter; }
    void SetDelimiter(const QString& value) { m_delimiter = value; }
    bool AddRandomDigitAndSymbol() const { return m_addRandomDigitAndSymbol; }
    void SetAddRandomDigitAndSymbol(bool value) { m_addRandomDigitAndSymbol = value; }

protected:
    QString DoGenerate() override;

private:
    QStringList m_words;
    int m_numWords = 0;
    QString m_delimiter;
    int m_wordCase = pgcNone;
    bool m_addRandomDigitAndSymbol = false;
};
