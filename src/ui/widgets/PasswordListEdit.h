#pragma once
// The password list: a plain text edit whose copies leave as secrets. What it copies
// goes to the clipboard as plain text marked secret and is reported, so the window
// can clear it after the set time; its selection is never offered as the primary
// selection. A double-click selects a whole password, and the context menu copies
// the password at the caret or all of them, or asks to show the one as a QR code. It shows the
// system's fixed-pitch font at the normal text size, zoomed by Ctrl+plus, Ctrl+minus and
// Ctrl+wheel, and reset by Ctrl+0.

#include "parameters/PasswordParameters.h"

#include <QPlainTextEdit>
#include <QPointer>

class QMimeData;

class PasswordListEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PasswordListEdit(QWidget* parent);

    // The line under the caret, without its line end.
    QString PasswordAtCaret() const;
    void CopyPasswordAtCaret();
    void CopyAllPasswords();

    // Points added to the normal text size, within kZoomRange.
    static constexpr IntRange kZoomRange{-6, 24};
    int Zoom() const { return m_zoom; }
    void SetZoom(int points);

Q_SIGNALS:
    // The text just went to the clipboard from this list.
    void Copied(const QString& text);
    // The context menu asked to show this password as a QR code.
    void QrCodeAsked(const QString& password);
    // The user zoomed the list.
    void Zoomed(int points);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void CopyText(const QString& text);
    // Follows the clipboard from the first text this list can hand out on: before it,
    // nothing there is the list's, and the window starts without the platform's
    // clipboard.
    void WatchClipboard();
    void ClipboardChanged(int mode);
    void ZoomBy(int points);

    // What this list handed out last, to know it again on the clipboard.
    mutable QPointer<QMimeData> m_handedOut;
    int m_zoom = 0;
    bool m_watchingClipboard = false;
};
