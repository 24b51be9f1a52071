#pragma once
// Text from outside (file names, translations, word list names) on its way to a
// terminal: control characters are shown escaped, so they can neither move the
// cursor nor hide what the message says.

#include <QString>

// Tab, line feed and carriage return as \t, \n and \r; every other control
// character (C0, DEL and C1) as \xNN; a backslash stays as it is.
QString EscapeControlCharacters(const QString& text);
