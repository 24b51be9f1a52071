#pragma once
// A temporary file of secrets that a signal must not leave behind: while one of
// these exists, SIGTERM, SIGINT and SIGHUP first remove the one name it was given,
// then take the course they had before (usually ending the process).

#include <QByteArray>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

#ifdef Q_OS_UNIX

class RemoveOnSignal final {
public:
    // Installs the handlers, except for a signal that was ignored (as under nohup).
    RemoveOnSignal();
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
    // Restores the handlers there were.
    ~RemoveOnSignal();

    // The name, in the folder open as folder, that a signal removes from now on;
    // a name too long for the handler's buffer is not taken.
    void Arm(int folder, const QByteArray& name);
    // The name is the file's own now, or gone: a signal leaves it.
    void Disarm();

    // Holds the signals back for its scope, so that a name is made and armed as one
    // step: a signal in between neither leaves the name nor removes another's.
    class Hold final {
    public:
        Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        sigset_t m_previous;
    };
};

#endif
