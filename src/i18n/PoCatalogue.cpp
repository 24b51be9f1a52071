/*
 * Turns the bytes of a PO file into a list of entries with two hash indexes, and answers lookups
 * from them. Parse walks the text line by line and gathers one entry in a PendingEntry, with
 * QuotedString decoding its string lines. A blank line, the start of the next entry or the end of
 * the text closes the entry, which joins the list only if both of its strings are present.
 * Translate asks Find, which tries the identifier before the source text, and then chooses between
 * the stored translation and a fallback.
 */
#include "i18n/PoCatalogue.h"

#include "files/OutsideFile.h"
#include "text/UserError.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace {

// The text between the quotes of a PO string line, with the gettext escapes
// decoded; nothing when the line holds no quoted string.
std::optional<QString> QuotedString(QStringView line) {
    // The outermost quotes count, so escaped quotes inside do not end the string: msgid "a \"b\"
    // c" yields a "b" c. A lone quote makes both positions equal and yields nothing, while ""
    // yields a string that is present but empty.
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
    if (open < 0 || close <= open) {
        return std::nullopt;
    }
    QString text;
    const QStringView inner = line.mid(open + 1, close - open - 1);
    for (qsizetype index = 0; index < inner.size(); ++index) {
        const QChar c = inner.at(index);
        // A backslash in the last place has nothing to escape and is kept as text; the test also
        // keeps the ++index below within bounds.
        if (c != QLatin1Char('\\') || index + 1 == inner.size()) {
            text += c;
            continue;
        }
        const QChar escaped = inner.at(++index);
        switch (escaped.unicode()) {
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'a':
            text += QLatin1Char('\a');
            break;
        case 'b':
            text += QLatin1Char('\b');
            break;
        case 'f':
            text += QLatin1Char('\f');
            break;
        case 'v':
            text += QLatin1Char('\v');
            break;
        default:
            text += escaped;
            break; // \" \\ and anything unknown stand for themselves
        }
    }
    return text;
}

// One entry while it is being read.
struct PendingEntry {
    QString identifier;
    bool fuzzy = false;
    bool badFormat = false;
    // Optional, because an absent msgid drops the entry while an empty one (msgid "") is a valid
    // header.
    std::optional<QString> source;
    std::optional<QString> translation;
    // Points into this same object, so a copy of a half-read entry would still extend the
    // original's strings. Assigning a fresh PendingEntry sets it back to null.
    std::optional<QString>* continued = nullptr; // the string a following "..." line extends

    bool IsEmpty() const {
        return identifier.isEmpty() && !source && !translation && !fuzzy && !badFormat;
    }
};

} // namespace

PoCatalogue PoCatalogue::Parse(const QByteArray& bytes) {
    static const QByteArray kByteOrderMark("\xEF\xBB\xBF");
    const QString text = QString::fromUtf8(
        bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes);

    PoCatalogue catalogue;
    PendingEntry pending;
    const auto finish = [&catalogue, &pending] {
        // Only a complete entry counts: half of one must not lend its text to another.
        if (pending.source && pending.translation) {
            // The indexes hold positions rather than pointers, since a growing list may move its
            // entries.
            const qsizetype index = catalogue.m_entries.size();
            catalogue.m_entries.append({pending.identifier.toLower(), *pending.source,
                                        *pending.translation, pending.fuzzy, pending.badFormat});
            // An empty identifier is never indexed, so a lookup without one falls through to the
            // source text.
            if (!pending.identifier.isEmpty() &&
                !catalogue.m_byIdentifier.contains(pending.identifier.toLower())) {
                catalogue.m_byIdentifier.insert(pending.identifier.toLower(), index);
            }
            // The header (msgid "") is no translation of an empty text.
            if (!pending.source->isEmpty() && !catalogue.m_bySource.contains(*pending.source)) {
                catalogue.m_bySource.insert(*pending.source, index);
            }
        }
        pending = PendingEntry{};
    };

    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty()) {
            finish();
            continue;
        }
        // A comment or a new keyword after the strings starts the next entry.
        const bool startsEntryPart = line.startsWith(QLatin1Char('#')) ||
                                     line.startsWith(QLatin1String("msgid ")) ||
                                     line.startsWith(QLatin1String("msgctxt"));
        // This has to run before the line itself is stored: a "#, fuzzy" after a finished msgstr
        // belongs to the next entry, not to the one just read. Without a translation nothing is
        // closed, so the "#:" and "#," lines ahead of a msgid gather in one entry.
        if (startsEntryPart && pending.translation) {
            finish();
        }
        if (line.startsWith(QLatin1String("#:"))) {
            // "#: fmain:sok" is read as "fmain.sok". If an entry has several such lines, the last
            // one wins.
            pending.identifier = line.mid(2).trimmed().replace(QLatin1Char(':'), QLatin1Char('.'));
        } else if (line.startsWith(QLatin1String("#,"))) {
            for (const QString& flag : line.mid(2).split(QLatin1Char(','))) {
                pending.fuzzy = pending.fuzzy || flag.trimmed() == QLatin1String("fuzzy");
                pending.badFormat =
                    pending.badFormat || flag.trimmed() == QLatin1String("badformat");
            }
        } else if (line.startsWith(QLatin1String("msgid "))) {
            if (pending.source) {
                pending = PendingEntry{}; // a msgid without its msgstr: that entry is dropped whole
            }
            pending.source = QuotedString(line);
            pending.continued = &pending.source;
        } else if (line.startsWith(QLatin1String("msgstr ")) ||
                   line.startsWith(QLatin1String("msgstr[0]"))) {
            if (pending.translation) {
                // A second msgstr: the text of some other, broken entry; trust neither.
                pending = PendingEntry{};
                continue;
            }
            // A msgstr without a usable msgid stays absent, and the has_value test below then
            // drops its continuation lines too.
            pending.translation = pending.source ? QuotedString(line) : std::nullopt;
            pending.continued = &pending.translation;
        } else if (line.startsWith(QLatin1Char('"'))) {
            if (pending.continued != nullptr && pending.continued->has_value()) {
                if (const auto more = QuotedString(line)) {
                    **pending.continued += *more;
                }
            }
        } else if (!line.startsWith(QLatin1Char('#'))) {
            pending.continued =
                nullptr; // msgid_plural, msgstr[1] and the like extend nothing we keep
        }
    }
    // The last entry may have no blank line after it.
    finish();
    return catalogue;
}

PoCatalogue PoCatalogue::LoadFromFile(const QString& fileName) {
    return Parse(ReadOutsideFile(fileName, kMaximalTranslationFileSize));
}

const PoCatalogue::Entry* PoCatalogue::Find(const QString& identifier,
                                            const QString& english) const {
    // A hit by identifier is final, even if that entry's source text differs from the English text
    // given.
    auto found = m_byIdentifier.constFind(identifier.toLower());
    if (found == m_byIdentifier.cend()) {
        found = m_bySource.constFind(english);
        if (found == m_bySource.cend()) {
            return nullptr;
        }
    }
    return &m_entries.at(*found);
}

QString PoCatalogue::Translate(const QString& identifier, const QString& english) const {
    const Entry* entry =
        identifier.isEmpty() && english.isEmpty() ? nullptr : Find(identifier, english);
    QString answer;
    if (entry == nullptr || entry->Fuzzy || entry->BadFormat) {
        answer = english;
    } else {
        answer = entry->Translation.isEmpty() ? entry->Source : entry->Translation;
    }
    // One line end comes off the end of the answer.
    if (answer.size() > 2 && answer.endsWith(QLatin1String("\r\n"))) {
        // "OK\r\n" becomes "OK". The size tests leave a text that is nothing but a line end
        // unchanged, and the branch below skips "\r\n" so that it is not cut in half.
        answer.chop(2);
    } else if (answer.size() > 1 && !answer.endsWith(QLatin1String("\r\n")) &&
               (answer.endsWith(QLatin1Char('\r')) || answer.endsWith(QLatin1Char('\n')))) {
        // Only one line end goes: "a\n\n" becomes "a\n".
        answer.chop(1);
    }
    return answer;
}
