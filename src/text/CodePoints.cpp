/*
 * Converts between UTF-16 text and code points, and checks text for broken or control characters.
 * The index loops step by CodePointLengthAt, which keeps them on character starts, so a valid pair
 * is not taken for two lone surrogates. The control character check looks at single units.
 */
#include "text/CodePoints.h"

#include <algorithm>

std::u32string ToCodePoints(QStringView text) {
    std::u32string codePoints;
    codePoints.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t codePoint : text.toUcs4()) {
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

QString FromCodePoints(std::u32string_view codePoints) {
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

// The index must lie inside the text. A high surrogate at the very end counts as 1, so the next
// unit is not read.
qsizetype CodePointLengthAt(QStringView text, qsizetype index) {
    return text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                   text.at(index + 1).isLowSurrogate()
               ? 2
               : 1;
}

qsizetype CodePointCount(QStringView text) {
    qsizetype count = 0;
    // A letter followed by a surrogate pair has three units and counts as 2: the index goes 0, 1,
    // 3.
    for (qsizetype index = 0; index < text.size(); index += CodePointLengthAt(text, index)) {
        ++count;
    }
    return count;
}

bool HasBrokenText(QStringView text) {
    for (qsizetype index = 0; index < text.size(); index += CodePointLengthAt(text, index)) {
        const QChar unit = text.at(index);
        if (unit.isSurrogate() && CodePointLengthAt(text, index) == 1) {
            return true;
        }
        if (unit == QChar::ReplacementCharacter) {
            return true;
        }
    }
    return false;
}

bool HasControlCharacters(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar unit) {
        // C0 and C1 controls (U+0085 among them), and the line and paragraph separators.
        return unit.category() == QChar::Other_Control ||
               unit.category() == QChar::Separator_Line ||
               unit.category() == QChar::Separator_Paragraph;
    });
}
