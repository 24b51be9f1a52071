#pragma once
// Changes to the password list that keep the user's place: the whole text replaced
// as one edit (one Ctrl+Z brings the previous text back), with the caret and the
// visible part where they were; and one line selected and shown.

#include <QString>

class QPlainTextEdit;

// Nothing happens, and no undo step is made, when the text is the same.
void ReplaceTextAsOneEdit(QPlainTextEdit& edit, const QString& text);

// Selects the 0-based line and scrolls to its start; a line beyond the text changes nothing.
void SelectLine(QPlainTextEdit& edit, int line);
