/*
 * Hands out the list's text as data marked secret and remembers the last object handed out. When
 * the clipboard reports a change, that object is looked for again: found on the clipboard proper
 * it is announced through Copied, found in another mode it is taken off. Copies made by the menu
 * and by the base class meet in this one check.
 */
#include "ui/PasswordListEdit.h"

#include "i18n/ResourceStrings.h"
#include "ui/SecretMimeData.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>

PasswordListEdit::PasswordListEdit(QWidget* parent) : QPlainTextEdit(parent) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::changed, this,
                [this](QClipboard::Mode mode) { ClipboardChanged(mode); });
    }
}

QMimeData* PasswordListEdit::createMimeDataFromSelection() const {
    // The caller takes ownership of the data; the QPointer merely watches it and turns null once
    // it is deleted.
    m_handedOut = SecretMimeData(textCursor().selection().toPlainText()).release();
    return m_handedOut;
}

void PasswordListEdit::ClipboardChanged(int mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto clipboardMode = static_cast<QClipboard::Mode>(mode);
    // Compared by object, not by text, so the same text copied elsewhere is not taken for this
    // list's. The null test comes first, or a clipboard without data would match an empty pointer.
    if (m_handedOut.isNull() || clipboard->mimeData(clipboardMode) != m_handedOut) {
        return;
    }
    if (clipboardMode == QClipboard::Clipboard) {
        Q_EMIT Copied(m_handedOut->text());
    } else {
        // Selecting passwords offers them to nobody: no middle-click paste, no
        // selection history of a clipboard manager.
        clipboard->clear(clipboardMode);
    }
}

QString PasswordListEdit::PasswordAtCaret() const {
    return textCursor().block().text();
}

void PasswordListEdit::CopyText(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    // Remembered before the clipboard gets it, since the change may be signalled while setMimeData
    // still runs.
    m_handedOut = SecretMimeData(text).release();
    QGuiApplication::clipboard()->setMimeData(m_handedOut, QClipboard::Clipboard);
}

void PasswordListEdit::CopyPasswordAtCaret() {
    CopyText(PasswordAtCaret());
}

void PasswordListEdit::CopyAllPasswords() {
    CopyText(toPlainText());
}

void PasswordListEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A pass phrase is one password, whatever its delimiter.
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    QTextCursor line = cursorForPosition(event->position().toPoint());
    // The anchor goes to the start of the line and the caret to its end, so the line break stays
    // out of the selection.
    line.movePosition(QTextCursor::StartOfBlock);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(line);
    event->accept();
}

void PasswordListEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // The password under the pointer when the menu came from the mouse, else at the caret.
    const QString password = event->reason() == QContextMenuEvent::Mouse
                                 ? cursorForPosition(event->pos()).block().text()
                                 : PasswordAtCaret();
    // The password is captured by value: the entry copies what stood there when the menu opened.
    QAction* copyOne = menu->addAction(ResourceText(rsCopyPassword), this,
                                       [this, password] { CopyText(password); });
    copyOne->setObjectName(QStringLiteral("ActionCopyPassword"));
    copyOne->setEnabled(!password.isEmpty());
    QAction* copyAll = menu->addAction(ResourceText(rsCopyAllPasswords), this,
                                       &PasswordListEdit::CopyAllPasswords);
    copyAll->setObjectName(QStringLiteral("ActionCopyAllPasswords"));
    copyAll->setEnabled(!document()->isEmpty());
    menu->popup(event->globalPos());
}
