#pragma once
// "Show as QR code": one password as a QR code for a phone to scan, with a word on
// the scanner's history. It closes itself when a copy of the password would leave
// the clipboard, and keeps nothing: no placement, no file, no copy.

#include <QDialog>

class QLabel;
class QTimer;
class QrCode;

class QrCodeDialog final : public QDialog {
    Q_OBJECT
public:
    // The seconds the dialog stays open: the clipboard's clearing time, a minute
    // when the clipboard is never cleared.
    static int SecondsShown(int clipboardClearSeconds);

    QrCodeDialog(const QrCode& code, int seconds, QWidget* parent);

private:
    void Tick();
    void ShowSecondsLeft();

    QLabel* m_closesIn = nullptr;
    QTimer* m_timer = nullptr;
    int m_secondsLeft;
};
