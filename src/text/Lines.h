#pragma once
// Splitting a file's text into lines the way every reader of the program does:
// lines end in CR LF, CR or LF, and the text after the last line end is a line too.

#include <QString>
#include <QStringList>

QStringList SplitLines(const QString& text);
