/*
 * Shortens a line by whole code points, the ellipsis counting as one: at a limit of 5, "abcdefg"
 * becomes "abcd…".
 */
#include "ui/widgets/ElidedText.h"

#include "text/CodePoints.h"

QString ElidedLine(const QString& line, qsizetype maxCharacters) {
    if (maxCharacters < 1 || CodePointCount(line) <= maxCharacters) {
        return line;
    }
    qsizetype end = 0;
    for (qsizetype kept = 0; kept < maxCharacters - 1; ++kept) {
        end += CodePointLengthAt(line, end);
    }
    return line.left(end) + QStringLiteral("…");
}
