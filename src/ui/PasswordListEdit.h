#pragma once
// The password list: a plain text edit whose copies leave as secrets. What it copies
// goes to the clipboard as plain text marked secret and is reported, so the window
// can clear it after the set time; its selection is never offered as the primary
// selection. A double-click selects a whole password, and the context menu copies
// the password at the caret or all of them.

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

Q_SIGNALS:
    // The text just went to the clipboard from this list.
    void Copied(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CopyText(const QString& text);
    void ClipboardChanged(int mode);

    // What this list handed out last, to know it again on the clipboard.
    mutable QPointer<QMimeData> m_handedOut;
};
