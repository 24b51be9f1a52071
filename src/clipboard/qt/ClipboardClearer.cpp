/*
 * Keeps the copied text beside a repeating one-second timer. When the count runs out, the
 * clipboard is compared with that text, cleared on a match, and the text is forgotten either way.
 */
#include "clipboard/qt/ClipboardClearer.h"

#include "parameters/PasswordParameters.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardClearer::ClipboardClearer(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ClipboardClearer"));
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &QTimer::timeout, this, &ClipboardClearer::Tick);
}

void ClipboardClearer::Watch(const QString& text, int seconds) {
    m_text = text;
    m_secondsLeft = text.isEmpty() ? 0 : kClipboardClearSecondsRange.Clamp(seconds);
    if (m_secondsLeft > 0) {
        m_timer.start();
    } else {
        m_timer.stop();
    }
    Q_EMIT PendingChanged();
}

void ClipboardClearer::Tick() {
    // A count of 2 drops to 1 on the first tick and to 0 on the second, which clears.
    if (--m_secondsLeft <= 0) {
        ClearNow();
        return;
    }
    Q_EMIT PendingChanged();
}

void ClipboardClearer::ClearNow() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only the text copied: whatever was put there since stays.
    if (clipboard != nullptr && !m_text.isEmpty() && clipboard->text() == m_text) {
        clipboard->clear();
    }
    // Runs after a mismatch too, so the text is not kept.
    Stop();
}

void ClipboardClearer::Stop() {
    m_timer.stop();
    m_text.clear();
    m_secondsLeft = 0;
    Q_EMIT PendingChanged();
}
