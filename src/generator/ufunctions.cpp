#include "generator/ufunctions.h"

#include "random/RandomSource.h"
#include "text/CodePoints.h"

#include <QHash>

QString StrToUpperCase(const QString& text) {
    return text.toUpper();
}

QString StrToLowerCase(const QString& text) {
    return text.toLower();
}

QString StrToRandomCase(const QString& text, RandomSource& source) {
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size();) {
        const QChar first = text.at(index);
        const bool upper = RandomBoolean(source);
        if (first.unicode() < 128) {
            // ASCII, the usual password, maps one to one without building a text.
            result += upper ? first.toUpper() : first.toLower();
            ++index;
            continue;
        }
        // A character beyond the Basic Multilingual Plane is one code point, one draw.
        const qsizetype length = CodePointLengthAt(text, index);
        const QString codePoint = text.mid(index, length);
        result += upper ? StrToUpperCase(codePoint) : StrToLowerCase(codePoint);
        index += length;
    }
    return result;
}

void LinesToUpperCase(QStringList& lines) {
    for (QString& line : lines) {
        line = StrToUpperCase(line);
    }
}

void LinesToLowerCase(QStringList& lines) {
    for (QString& line : lines) {
        line = StrToLowerCase(line);
    }
}

void LinesToRandomCase(QStringList& lines, RandomSource& source) {
    for (QString& line : lines) {
        line = StrToRandomCase(line, source);
    }
}

bool CheckUniqueLines(const QStringList& lines, bool skipEmpty, QString& duplicate) {
    duplicate.clear();
    // The answer is the last line that occurs more than once; counting first finds
    // it in one pass instead of comparing every pair.
    QHash<QString, int> occurrences;
    occurrences.reserve(lines.size());
    for (const QString& line : lines) {
        if (!(skipEmpty && line.isEmpty())) {
            ++occurrences[line];
        }
    }
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!(skipEmpty && line->isEmpty()) && occurrences.value(*line) > 1) {
            duplicate = *line;
            return false;
        }
    }
    return true;
}
