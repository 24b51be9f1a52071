#pragma once
// A gettext PO translation file, and the program's rule for looking a text up in it.
// Each entry is known by its identifier (the "#:" line, colons read as dots,
// compared without regard to case) and by its English source text (msgid).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class PoCatalogue {
public:
    struct Entry {
        QString Identifier; // lower case
        QString Source;
        QString Translation;
        bool Fuzzy = false;
        bool BadFormat = false;
    };

    // Reads a UTF-8 PO text. Malformed parts never fail: an entry that lacks its
    // msgid or msgstr is left out rather than given another entry's text.
    static PoCatalogue Parse(const QByteArray& bytes);
    // Throws UserError naming the file when it cannot be read.
    static PoCatalogue LoadFromFile(const QString& fileName);

    // The translation of a text: the entry with this identifier, else the entry
    // with this source text; the English text itself when there is none or the entry
    // is fuzzy or badformat; the entry's source when its translation is empty. One
    // trailing line end is taken off the answer.
    QString Translate(const QString& identifier, const QString& english) const;

    const QList<Entry>& Entries() const { return m_entries; }

private:
    const Entry* Find(const QString& identifier, const QString& english) const;

    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byIdentifier; // first entry of each identifier
    QHash<QString, qsizetype> m_bySource;     // first entry of each source text
};
