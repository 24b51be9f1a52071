#pragma once
// Clears the clipboard a given time after a text was put there, if it still holds
// that text then; a clipboard another program or text has taken is left alone. It
// counts the seconds down, so the window can show that a clearing is pending.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class ClipboardClearer final : public QObject {
    Q_OBJECT
public:
    explicit ClipboardClearer(QObject* parent = nullptr);

    // Watches the text just put on the clipboard, in place of any text watched
    // before; seconds of 0 or less watch nothing.
    void Watch(const QString& text, int seconds);
    // Clears at once what the time would have cleared, and stops watching.
    void ClearNow();
    bool Watching() const { return m_secondsLeft > 0; }
    // The length of one counted second, for a watch started after.
    void SetTick(std::chrono::milliseconds tick) { m_timer.setInterval(tick); }
    int SecondsLeft() const { return m_secondsLeft; }

Q_SIGNALS:
    // A clearing was started, counted down, done or given up.
    void PendingChanged();

private:
    void Tick();
    void Stop();

    QTimer m_timer;
    QString m_text;
    int m_secondsLeft = 0;
};
