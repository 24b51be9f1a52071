#pragma once
// A line shortened for a message: one that is longer than the given number of
// characters (code points) keeps its beginning and ends in an ellipsis, so a box
// never cuts a long password silently.

#include <QString>

QString ElidedLine(const QString& line, qsizetype maxCharacters);
