#pragma once
// Splitting a file's text into lines the way every reader of the program does:
// lines end in CR LF, CR or LF, and the text after the last line end is a line too.

#include <QString>
#include <QStringList>
#include <algorithm>

// Hands each line of text to take, as a view into it, with the offset just past the
// line's end, until take returns false. Text (QStringView) and UTF-8 bytes
// (QByteArrayView) split alike: the line ends are ASCII, which UTF-8 keeps as they are.
template <typename View, typename Take> void ForEachLine(View text, Take&& take) {
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        const bool crLf = end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
        const qsizetype next = std::min(end + (crLf ? 2 : 1), text.size());
        if (!take(text.sliced(start, end - start), next) || end == text.size()) {
            return;
        }
        start = next;
    }
}

QStringList SplitLines(const QString& text);
