#pragma once
// Passwords, character sets and patterns are counted in Unicode characters, never
// in UTF-16 units: a character beyond the Basic Multilingual Plane is one member.

#include <QList>
#include <QString>
#include <string>
#include <string_view>

std::u32string ToCodePoints(QStringView text);
QString FromCodePoints(std::u32string_view codePoints);
// The number of code points: UTF-16 units less the low halves of surrogate pairs.
qsizetype CodePointCount(QStringView text);

// The number of UTF-16 units of the character that starts at index: 2 for a
// surrogate pair, otherwise 1.
qsizetype CodePointLengthAt(QStringView text, qsizetype index);

// Whether the text is not whole Unicode: a lone surrogate (a byte that was not UTF-8
// travels as one) or U+FFFD, what a decoder puts for such a byte.
bool HasBrokenText(QStringView text);
// Whether the text holds a line break or another control character, which would split
// or garble a password written one per line.
bool HasControlCharacters(QStringView text);
