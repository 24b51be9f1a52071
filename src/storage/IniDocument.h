#pragma once
// The INI text form that Settings.ini is read in: a byte-order mark is skipped,
// lines end in CR, LF or CR LF and are trimmed of codes 0 to 32, ";" starts a
// comment, "[name]" a section; any other line is key=value. Names match without
// regard to ASCII case, and the first occurrence of a section or key wins.
// Lines do not continue: a value ending in a backslash is a value like any other.
// A byte that is not UTF-8 is read as text/FileNames escapes it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class IniDocument {
public:
    static IniDocument Parse(const QByteArray& bytes);

    std::optional<QString> Value(const QString& section, const QString& key) const;

private:
    struct Entry {
        QString Key;
        QString Value;
    };
    struct Section {
        QString Name;
        QList<Entry> Entries;
    };
    QList<Section> m_sections;
};
