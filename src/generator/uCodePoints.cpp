/*
 * Converts both ways between UTF-16 text and code points.
 */
#include "uCodePoints.h"

std::u32string ToCodePoints(QStringView text) {
    std::u32string codePoints;
    // The UTF-16 length is never below the code point count, so one allocation suffices.
    codePoints.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t codePoint : text.toUcs4()) {
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

QString FromCodePoints(std::u32string_view codePoints) {
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}
