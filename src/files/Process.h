#pragma once
// Child processes started as a threaded program must start them: the arguments, the
// environment and the descriptors are all made before fork(), and the child makes
// only async-signal-safe calls until it has become the other program.

#include <QByteArray>
#include <QList>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>

struct SpawnRequest {
    QByteArray Program;            // a path; see ResolveProgram for a name on PATH
    QList<QByteArray> Arguments;   // the argument vector, its first the program's name
    QList<QByteArray> Environment; // "NAME=value" each: the child's whole environment
    // The child's standard descriptors; -1 stands for /dev/null.
    int Input = -1;
    int Output = -1;
    int Errors = -1;
};

// This process's environment with one variable set (an empty name: unchanged).
QList<QByteArray> EnvironmentWith(const QByteArray& name = {}, const QByteArray& value = {});

// The path of a program found on PATH, empty when there is none.
QByteArray ResolveProgram(const QByteArray& name);

// Starts the program as a child of this process; the caller reaps it (WaitForExit).
// Throws UserError with the system's reason when it cannot be started, exec included.
pid_t Spawn(const SpawnRequest& request);

// Starts the program detached: in a session of its own, as the child of a short-lived
// intermediate process, so that init reaps it and no zombie stays behind here. The
// process id of the program. Throws UserError as Spawn does.
pid_t SpawnDetached(const SpawnRequest& request);

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of
// ending the process: for writes to a child that may have ended early. Not for
// threads that write elsewhere meanwhile (the disposition is the process's).
class BrokenPipesReported final {
public:
    BrokenPipesReported();
    ~BrokenPipesReported();
    BrokenPipesReported(const BrokenPipesReported&) = delete;
    BrokenPipesReported& operator=(const BrokenPipesReported&) = delete;

private:
    struct sigaction m_previous {};
};

// The child's exit status once it has ended; -1 when it ended by a signal or its end
// cannot be known.
int WaitForExit(pid_t child);

#endif
