#pragma once
// Text from outside (file names, translations, word list names) on its way to a
// terminal: control and bidirectional formatting characters are shown escaped, so
// they can neither move the cursor, reorder the line nor hide what the message says.

#include <QString>

// Tab, line feed and carriage return as \t, \n and \r; every other control
// character (C0, DEL and C1) as \xNN; the bidirectional formatting characters
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and U+2028 and
// U+2029 as \uNNNN; a backslash stays as it is.
QString EscapeControlCharacters(const QString& text);
