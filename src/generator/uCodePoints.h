#pragma once
// Passwords, character sets and patterns are counted in Unicode characters, never
// in UTF-16 units: a character beyond the Basic Multilingual Plane is one member.

#include <QList>
#include <QString>
#include <string>
#include <string_view>

std::u32string ToCodePoints(QStringView text);
QString FromCodePoints(std::u32string_view codePoints);
