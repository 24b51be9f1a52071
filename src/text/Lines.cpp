#include "text/Lines.h"

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            continue;
        }
        lines.append(text.mid(start, index - start));
        if (c == QLatin1Char('\r') && index + 1 < text.size() &&
            text.at(index + 1) == QLatin1Char('\n')) {
            ++index;
        }
        start = index + 1;
    }
    lines.append(text.mid(start));
    return lines;
}
