/*
 * Hands out text as SecretMimeData and remembers the object handed out last, so that a clipboard
 * change can be recognised as the list's own. Selected text or a call of CopyText starts the
 * watch; changes then reach ClipboardChanged, which reports a clipboard copy with Copied and
 * empties the other modes. Keys and wheel zoom through ZoomBy into SetZoom, which clamps the value
 * and builds the font anew.
 */
#include "ui/widgets/PasswordListEdit.h"

#include "clipboard/SecretMimeData.h"
#include "i18n/ResourceStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QWheelEvent>

PasswordListEdit::PasswordListEdit(QWidget* parent) : QPlainTextEdit(parent) {
    SetZoom(0);
    // A selection comes before any copy of it, to the clipboard or the primary selection.
    connect(this, &QPlainTextEdit::copyAvailable, this, [this](bool available) {
        if (available) {
            WatchClipboard();
        }
    });
}

void PasswordListEdit::WatchClipboard() {
    // A second connection would run ClipboardChanged twice and emit Copied twice for one copy.
    if (m_watchingClipboard) {
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::changed, this,
                [this](QClipboard::Mode mode) { ClipboardChanged(mode); });
        // Set only once connected: if there was no clipboard yet, the next call tries again.
        m_watchingClipboard = true;
    }
}

void PasswordListEdit::SetZoom(int points) {
    m_zoom = kZoomRange.Clamp(points);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont normal = QApplication::font();
    // A font set in pixels reports a point size of -1, so its pixel size is used instead.
    if (normal.pointSizeF() > 0) {
        font.setPointSizeF(normal.pointSizeF() + m_zoom);
    } else {
        // A point is 4/3 of a pixel at 96 dpi. The integer division drops the fraction: a zoom of
        // 5 adds 20 / 3 = 6 pixels, a zoom of -1 takes away 1.
        font.setPixelSize(normal.pixelSize() + m_zoom * 4 / 3);
    }
    setFont(font);
}

void PasswordListEdit::ZoomBy(int points) {
    const int before = m_zoom;
    SetZoom(m_zoom + points);
    // SetZoom clamps, so a step up at 24 changes nothing and is not reported. SetZoom itself never
    // emits Zoomed, so setting the size from code raises no signal.
    if (m_zoom != before) {
        Q_EMIT Zoomed(m_zoom);
    }
}

void PasswordListEdit::keyPressEvent(QKeyEvent* event) {
    // Tests for Ctrl among the modifiers, so Ctrl+Shift with the key zooms too, as layouts need
    // where plus is a shifted key.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: // plus without Shift on many keyboards
            ZoomBy(1);
            return;
        case Qt::Key_Minus:
            ZoomBy(-1);
            return;
        case Qt::Key_0:
            ZoomBy(-m_zoom);
            return;
        default:
            break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PasswordListEdit::wheelEvent(QWheelEvent* event) {
    // The editor's own Ctrl+wheel zoom would bypass the remembered size.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // One step per event, however large the delta. A purely horizontal turn has a delta of 0:
        // it zooms nothing but is still consumed.
        if (const int delta = event->angleDelta().y(); delta != 0) {
            ZoomBy(delta > 0 ? 1 : -1);
        }
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

QMimeData* PasswordListEdit::createMimeDataFromSelection() const {
    // The fragment's toPlainText gives line feeds between lines, where the cursor's selectedText
    // would give U+2029. Ownership passes to the caller; the QPointer only observes and turns null
    // when the object is deleted.
    m_handedOut = SecretMimeData(textCursor().selection().toPlainText()).release();
    return m_handedOut;
}

void PasswordListEdit::ClipboardChanged(int mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto clipboardMode = static_cast<QClipboard::Mode>(mode);
    // Compares the object, not the text, so equal text from elsewhere is not taken for the list's.
    // The null test comes first: with an empty clipboard two null pointers would match and the
    // text below be read through null.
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
    // The watch and m_handedOut must both be in place before setMimeData, because ClipboardChanged
    // needs them to recognise the change it causes.
    WatchClipboard();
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
    // Moves by block, not by visual line, so a wrapped password would still be selected whole.
    line.movePosition(QTextCursor::StartOfBlock);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(line);
    event->accept();
}

void PasswordListEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // popup returns while the menu is still open, so the menu deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // The password under the pointer when the menu came from the mouse, else at the caret.
    const QString password = event->reason() == QContextMenuEvent::Mouse
                                 ? cursorForPosition(event->pos()).block().text()
                                 : PasswordAtCaret();
    // The password is captured by value when the menu opens, so the action copies that one even if
    // the list or caret changes meanwhile. Copying all reads the list when triggered.
    QAction* copyOne = menu->addAction(ResourceText(rsCopyPassword), this,
                                       [this, password] { CopyText(password); });
    copyOne->setObjectName(QStringLiteral("ActionCopyPassword"));
    copyOne->setEnabled(!password.isEmpty());
    QAction* copyAll = menu->addAction(ResourceText(rsCopyAllPasswords), this,
                                       &PasswordListEdit::CopyAllPasswords);
    copyAll->setObjectName(QStringLiteral("ActionCopyAllPasswords"));
    copyAll->setEnabled(!document()->isEmpty());
    QAction* showQrCode = menu->addAction(ResourceText(rsShowQrCode), this,
                                          [this, password] { Q_EMIT QrCodeAsked(password); });
    showQrCode->setObjectName(QStringLiteral("ActionShowQrCodeOfPassword"));
    showQrCode->setEnabled(!password.isEmpty());
    menu->popup(event->globalPos());
}
