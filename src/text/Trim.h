#pragma once
// Trimming as the program's files and lists do it: characters of codes 0 to 32
// (blanks, tabs, line breaks and other controls) count as blank.

#include <QString>

// The text without blank characters at either end.
QString TrimControlsAndBlanks(const QString& text);
// The text without blank characters at its end.
QString TrimTrailingControlsAndBlanks(QString text);
