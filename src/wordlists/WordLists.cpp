#include "wordlists/WordLists.h"

#include "files/OutsideFile.h"
#include "text/FileNames.h"
#include "text/Lines.h"
#include "text/Paths.h"
#include "text/Trim.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

const QString kExtension = QStringLiteral(".wordlist");

// Written once at start-up, read afterwards.
QString& WordListsFolder() {
    static QString folder;
    return folder;
}

// TrimControlsAndBlanks on a view: the codes 0 to 32 off both ends.
QStringView TrimmedEntry(QStringView line) {
    const auto isTrimmed = [](QChar c) { return c.unicode() <= 32; };
    while (!line.isEmpty() && isTrimmed(line.front())) {
        line = line.sliced(1);
    }
    while (!line.isEmpty() && isTrimmed(line.back())) {
        line.chop(1);
    }
    return line;
}

// What no entry may hold: it would reach a terminal as a command, or split one
// password into several lines for readers that end lines there. A tab inside an
// entry is a blank like a space.
bool IsRefusedInEntry(char16_t code) {
    return (code < 0x20 && code != u'\t') || (code >= 0x7F && code < 0xA0) || code == 0x2028 ||
           code == 0x2029;
}

} // namespace

qsizetype FirstLineWithControlCharacters(QStringView text) {
    qsizetype number = 0;
    bool inHeader = true;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        ++number;
        const QStringView line = text.sliced(start, end - start);
        inHeader = inHeader && line.startsWith(QLatin1String("###"));
        if (!inHeader) {
            const QStringView entry = TrimmedEntry(line);
            if (std::any_of(entry.cbegin(), entry.cend(),
                            [](QChar c) { return IsRefusedInEntry(c.unicode()); })) {
                return number;
            }
        }
        start = end;
        if (start < text.size() && text[start] == u'\r' && start + 1 < text.size() &&
            text[start + 1] == u'\n') {
            ++start;
        }
        ++start;
    }
    return 0;
}

qsizetype FirstLineNotUtf8(const QByteArray& bytes) {
    QStringDecoder whole(QStringConverter::Utf8);
    // The decoding happens on conversion; a line end after the last byte makes a
    // sequence cut short at the very end count as an error too.
    const QString decoded = whole.decode(bytes + '\n');
    if (!whole.hasError()) {
        return 0;
    }
    qsizetype number = 0;
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        ++number;
        QStringDecoder decoder(QStringConverter::Utf8);
        // With its line end, so that a sequence cut short at the end of the line counts.
        const QString line = decoder.decode(bytes.sliced(start, end - start) + '\n');
        if (decoder.hasError()) {
            return number;
        }
        start = end + 1;
    }
    return number;
}

void SetWordListsFolder(const QString& folder) {
    WordListsFolder() = folder.isEmpty() ? QString() : IncludeTrailingSeparator(folder);
}

QString GetWordListsFolder() {
    return WordListsFolder();
}

void ListWordLists(QStringList& target) {
    ListWordListsInFolder(WordListsFolder(), target, true);
}

void ListWordListsInFolder(const QString& folder, QStringList& target, bool sorted) {
    QStringList names;
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*") + kExtension},
                                                QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QString& file : files) {
            names.append(WordListNameFromFileName(IncludeTrailingSeparator(folder) + file));
        }
    }
    if (sorted) {
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    }
    target = names;
}

QString WordListNameFromFileName(const QString& fileName) {
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) +
        1;
    const qsizetype lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    if (lastDot < nameStart || QStringView(fileName).mid(lastDot) != kExtension) {
        return fileName;
    }
    return fileName.mid(nameStart, lastDot - nameStart);
}

QString WordListFileNameFromName(const QString& name) {
    return WordListsFolder() + name + kExtension;
}

QString ResolveWordListFileName(const QString& nameOrFileName) {
    const bool isFileName =
        nameOrFileName.contains(QLatin1Char('/')) || nameOrFileName.contains(QLatin1Char('\\'));
    return isFileName ? nameOrFileName : WordListFileNameFromName(nameOrFileName);
}

void LoadWordList(const QString& fileName, QStringList& words) {
    words.clear();
    QByteArray bytes;
    try {
        bytes = ReadOutsideFile(fileName, kMaximalWordListFileSize);
    } catch (const FileReadError& error) {
        throw WordListError(QStringLiteral("Unable to open file \"%1\": %2")
                                .arg(PrintableFileName(fileName), error.Reason()));
    }
    // No byte-order mark is recognised: one stays at the start of the first line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    // A line end after the last byte makes a sequence cut short at the very end an
    // error too.
    [[maybe_unused]] const QString end = decoder("\n");
    // Bytes that are no UTF-8 would all become one replacement character, and
    // different words would merge into one.
    if (decoder.hasError()) {
        throw WordListError(
            QStringLiteral("The word list \"%1\" is not UTF-8 text: line %2 cannot be read.")
                .arg(PrintableFileName(fileName))
                .arg(FirstLineNotUtf8(bytes)));
    }
    bytes.clear(); // the list is built with the bytes' memory given back
    if (const qsizetype line = FirstLineWithControlCharacters(text)) {
        throw WordListError(QStringLiteral("The word list \"%1\" is not plain text: line %2 holds "
                                           "a control character or a line separator.")
                                .arg(PrintableFileName(fileName))
                                .arg(line));
    }
    words = WordListFromText(text);
}

QStringList WordListFromBytes(const QByteArray& bytes) {
    // No byte-order mark is recognised: one stays at the start of the first line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return WordListFromText(decoder(bytes));
}

QStringList WordListFromText(const QString& text) {
    // One pass that copies only the entries: a large list split into all its lines
    // first, then trimmed into a second list, took several times its size and time.
    QStringList words;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    bool inHeader = true;
    for (const QChar* line = begin; line < end;) {
        const QChar* lineEnd = line;
        while (lineEnd < end && *lineEnd != QLatin1Char('\r') && *lineEnd != QLatin1Char('\n')) {
            ++lineEnd;
        }
        const QStringView raw(line, lineEnd);
        inHeader = inHeader && raw.startsWith(QLatin1String("###"));
        if (!inHeader) {
            const QStringView entry = TrimmedEntry(raw);
            if (!entry.isEmpty()) {
                words.append(entry.toString());
            }
        }
        line = lineEnd;
        if (line < end && *line == QLatin1Char('\r') && line + 1 < end &&
            line[1] == QLatin1Char('\n')) {
            ++line;
        }
        ++line;
    }
    return words;
}

void RemoveWordListHeader(QStringList& words) {
    const qsizetype headerLines = std::find_if_not(words.cbegin(), words.cend(),
                                                   [](const QString& line) {
                                                       return line.startsWith(QLatin1String("###"));
                                                   }) -
                                  words.cbegin();
    words.remove(0, headerLines);
}

void CleanWordList(QStringList& words) {
    QStringList entries;
    entries.reserve(words.size());
    for (const QString& line : std::as_const(words)) {
        QString entry = TrimControlsAndBlanks(line);
        if (!entry.isEmpty()) {
            entries.append(std::move(entry));
        }
    }
    words = std::move(entries);
}
