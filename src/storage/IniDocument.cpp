#include "storage/IniDocument.h"

#include "text/FileNames.h"
#include "text/Lines.h"
#include "text/Trim.h"

#include <algorithm>

namespace {

// Letters outside A to Z are returned unchanged, so names that differ only in the case of an
// accented letter stay different.
char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

bool EqualIgnoringAsciiCase(const QString& a, const QString& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return AsciiLower(x.unicode()) == AsciiLower(y.unicode());
           });
}

} // namespace

IniDocument IniDocument::Parse(const QByteArray& bytes) {
    static const QByteArray kByteOrderMark("\xEF\xBB\xBF");
    // Bytes that are not UTF-8 are carried as file names carry them, so that a value
    // nobody changed is written back byte for byte and a word list's name that is
    // not UTF-8 still names its file.
    const QString text = FileNameFromBytes(
        bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes);

    IniDocument document;
    Section* current = nullptr;
    for (const QString& rawLine : SplitLines(text)) {
        const QString line = TrimControlsAndBlanks(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            document.m_sections.append({line.mid(1, line.size() - 2), {}});
            current = &document.m_sections.last();
            continue;
        }
        if (current == nullptr) {
            continue; // lines before the first section belong to none
        }
        // A line without "=" is an entry with an empty key, which no lookup finds.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            current->Entries.append({QString(), line});
        } else {
            current->Entries.append({TrimControlsAndBlanks(line.left(equals)),
                                     TrimControlsAndBlanks(line.mid(equals + 1))});
        }
    }
    return document;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
    for (const Section& candidate : m_sections) {
        if (!EqualIgnoringAsciiCase(candidate.Name, section)) {
            continue;
        }
        // Only the first section of a name counts, even when it lacks the key.
        for (const Entry& entry : candidate.Entries) {
            // The empty-key test keeps lines without "=", and lines such as "=x", from answering a
            // lookup for an empty key.
            if (!entry.Key.isEmpty() && EqualIgnoringAsciiCase(entry.Key, key)) {
                return entry.Value;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}
