#include "ui/widgets/ListEditing.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// A place in the text by line and column, which survives a change of every line's length.
struct LinePlace {
    int Line = 0;
    int Column = 0;
};

LinePlace PlaceOf(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return {block.blockNumber(), position - block.position()};
}

int PositionOf(const QTextDocument& document, const LinePlace& place) {
    QTextBlock block = document.findBlockByNumber(place.Line);
    if (!block.isValid()) {
        block = document.lastBlock();
    }
    // A block's length counts its line break.
    return block.position() + std::clamp(place.Column, 0, block.length() - 1);
}

} // namespace

void ReplaceTextAsOneEdit(QPlainTextEdit& edit, const QString& text) {
    if (edit.toPlainText() == text) {
        return;
    }
    QTextDocument& document = *edit.document();
    const QTextCursor caret = edit.textCursor();
    const LinePlace anchor = PlaceOf(document, caret.anchor());
    const LinePlace position = PlaceOf(document, caret.position());
    const int horizontal = edit.horizontalScrollBar()->value();
    const int vertical = edit.verticalScrollBar()->value();

    QTextCursor whole(&document);
    whole.beginEditBlock();
    whole.select(QTextCursor::Document);
    whole.insertText(text);
    whole.endEditBlock();

    QTextCursor restored(&document);
    restored.setPosition(PositionOf(document, anchor));
    restored.setPosition(PositionOf(document, position), QTextCursor::KeepAnchor);
    edit.setTextCursor(restored);
    edit.verticalScrollBar()->setValue(vertical);
    edit.horizontalScrollBar()->setValue(horizontal);
}

void SelectLine(QPlainTextEdit& edit, int line) {
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    if (!block.isValid()) {
        return;
    }
    // The caret at the line's start, so that a long line is shown from its beginning.
    QTextCursor cursor(edit.document());
    cursor.setPosition(block.position() + block.length() - 1);
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.centerCursor();
}
