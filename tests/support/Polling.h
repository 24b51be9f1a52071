#pragma once
// Waiting for a condition instead of for a time: a test polls until what it needs
// holds (a window mapped, the clipboard holding a text, a process gone), with a
// generous bound, so that a loaded machine makes it slower but never wrong.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

// True as soon as the condition holds; false when it still does not after timeoutMs.
template <typename Condition>
bool WaitUntil(Condition&& condition, int timeoutMs = 20000, int intervalMs = 50) {
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (elapsed.elapsed() > timeoutMs) {
            return condition();
        }
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
}

// The process ids (one a line) of the live processes whose command line holds the
// text; a process that has ended but is not yet reaped has none, so it is not listed.
inline QByteArray ProcessesRunning(const QString& commandLine) {
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), commandLine});
    pgrep.waitForFinished(10000);
    return pgrep.readAllStandardOutput();
}
