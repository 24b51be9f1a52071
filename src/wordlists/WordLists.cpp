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

} // namespace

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
        throw WordListError(error.Message());
    }
    // Bytes that are no UTF-8 would all become one replacement character, and
    // different words would merge into one.
    if (const qsizetype line = FirstLineNotUtf8(bytes); line > 0) {
        throw WordListError(
            QStringLiteral("The word list \"%1\" is not UTF-8 text: line %2 cannot be read.")
                .arg(PrintableFileName(fileName))
                .arg(line));
    }
    words = WordListFromBytes(bytes);
}

QStringList WordListFromBytes(const QByteArray& bytes) {
    // No byte-order mark is recognised: one stays at the start of the first line.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    QStringList words = SplitLines(text);
    // The text after the last line break is a line only when it holds something.
    if (!words.isEmpty() && words.last().isEmpty()) {
        words.removeLast();
    }
    RemoveWordListHeader(words);
    CleanWordList(words);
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
