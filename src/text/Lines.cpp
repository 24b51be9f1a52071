/*
 * Copies the views ForEachLine hands out into owned strings; empty text gives one empty line.
 */
#include "text/Lines.h"

QStringList SplitLines(const QString& text) {
    QStringList lines;
    ForEachLine(QStringView(text), [&lines](QStringView line, qsizetype) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}
