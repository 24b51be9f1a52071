#pragma once
// Texts that must keep their own direction inside a window of the other: Qt lays out
// a caption in the application's direction whatever the widget's, so a left-to-right
// text in a right-to-left window is isolated with Unicode's marks (LRI ... PDI) and
// keeps its order ("2024-09-02", "How to translate?", "--file <name>").

#include <QString>

// The text as an isolated left-to-right run.
QString IsolatedLeftToRight(const QString& text);

// The text as an isolated run whose direction its first strong character decides
// (FSI ... PDI): a language's own name reads right in either direction.
QString IsolatedByFirstStrong(const QString& text);

// In a right-to-left application, the text isolated by its first strong character;
// elsewhere the text as it is.
QString IsolatedWhenRightToLeft(const QString& text);
