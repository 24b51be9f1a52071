#pragma once
// Texts that must keep their own direction inside a window of the other: Qt lays out
// a caption in the application's direction whatever the widget's, so a left-to-right
// text in a right-to-left window is set apart with Unicode's direction characters
// and keeps its order ("2024-09-02", "How to translate?", "--file <name>").

#include <QString>

// A whole caption as an isolated left-to-right run (LRI ... PDI).
QString IsolatedLeftToRight(const QString& text);

// A run inside a sentence held left to right between two marks (LRM ... LRM), so its
// neutral characters ("--", "?", a bracket) stay with it. Qt's text layout honours
// the marks where it lets an isolate inside a sentence go.
QString MarkedLeftToRight(const QString& text);

// In a right-to-left application, the text between two marks of the direction its
// first strong character has: a language's own name reads right in either; elsewhere
// the text as it is.
QString MarkedWhenRightToLeft(const QString& text);
