#include "files/Process.h"

#ifdef Q_OS_UNIX
#include "files/Descriptors.h"
#include "files/RetryOnInterrupt.h"
#include "files/SystemError.h"
#include "text/UserError.h"

#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// What the children tell the caller through the report pipe, in one atomic write each.
struct Report {
    enum Kind : int { ProgramStarted, ExecFailed, ForkFailed } What;
    int Value; // the process id, or the error number
};

// Everything the child needs, made before fork: nothing is allocated after it.
struct Prepared final {
    explicit Prepared(const SpawnRequest& request) : m_request(request) {
        for (const QByteArray& argument : m_request.Arguments) {
            m_arguments.push_back(const_cast<char*>(argument.constData()));
        }
        m_arguments.push_back(nullptr);
        for (const QByteArray& variable : m_request.Environment) {
            m_environment.push_back(const_cast<char*>(variable.constData()));
        }
        m_environment.push_back(nullptr);
        m_null.Reset(open("/dev/null", O_RDWR | O_CLOEXEC));
        if (!m_null.IsOpen()) {
            throw UserError(QStringLiteral("Cannot open /dev/null: %1").arg(SystemErrorText()));
        }
        const long limit = sysconf(_SC_OPEN_MAX);
        m_descriptorLimit = limit > 0 ? static_cast<int>(limit) : 1024;
    }

    // In the child: only async-signal-safe calls from here on. Never returns.
    [[noreturn]] void BecomeProgram(int report) const {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The standard descriptors are moved out of the way first, so that one source
        // already sitting at 0, 1 or 2 is not overwritten before it is copied.
        const int sources[3] = {Source(m_request.Input), Source(m_request.Output),
                                Source(m_request.Errors)};
        int moved[3];
        for (int index = 0; index < 3; ++index) {
            moved[index] = fcntl(sources[index], F_DUPFD_CLOEXEC, 3);
        }
        for (int index = 0; index < 3; ++index) {
            dup2(moved[index], index); // dup2 leaves the copy open across exec
        }
        // Every descriptor but the standard ones and the report (closed on exec).
        CloseRange(3, report - 1);
        CloseRange(report + 1, m_descriptorLimit);
        execve(m_request.Program.constData(), m_arguments.data(), m_environment.data());
        const Report failed{Report::ExecFailed, errno};
        [[maybe_unused]] const ssize_t written = write(report, &failed, sizeof failed);
        _exit(127);
    }

private:
    void CloseRange(int first, int last) const {
        if (first > last) {
            return;
        }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        if (close_range(static_cast<unsigned>(first),
                        last >= m_descriptorLimit ? ~0U : static_cast<unsigned>(last), 0) == 0) {
            return;
        }
#endif
        for (int fd = first; fd <= last && fd < m_descriptorLimit; ++fd) {
            close(fd);
        }
    }
    int Source(int fd) const {
        return fd >= 0 ? fd : m_null.Get();
    }

    const SpawnRequest& m_request;
    std::vector<char*> m_arguments;
    std::vector<char*> m_environment;
    Descriptor m_null;
    int m_descriptorLimit = 1024;
};

[[noreturn]] void Fail(const QByteArray& program, int error) {
    throw UserError(QStringLiteral("Cannot start %1: %2")
                        .arg(QString::fromLocal8Bit(program), SystemErrorText(error)));
}

// Reads the children's reports until every writer has gone (the program's copy of
// the pipe closes on exec); the program's process id, or throws.
pid_t ReadReports(const SpawnRequest& request, Descriptor& reports, pid_t started) {
    Report report{};
    for (;;) {
        const ssize_t count = RetryOnInterrupt(read, reports.Get(), &report, sizeof report);
        if (count != static_cast<ssize_t>(sizeof report)) {
            return started;
        }
        if (report.What == Report::ProgramStarted) {
            started = report.Value;
        } else {
            Fail(request.Program, report.Value);
        }
    }
}

} // namespace

QList<QByteArray> EnvironmentWith(const QByteArray& name, const QByteArray& value) {
    QList<QByteArray> environment;
    const QByteArray prefix = name + '=';
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        const QByteArray entry(*variable);
        if (name.isEmpty() || !entry.startsWith(prefix)) {
            environment.append(entry);
        }
    }
    if (!name.isEmpty()) {
        environment.append(prefix + value);
    }
    return environment;
}

QByteArray ResolveProgram(const QByteArray& name) {
    return QStandardPaths::findExecutable(QString::fromLocal8Bit(name)).toLocal8Bit();
}

pid_t Spawn(const SpawnRequest& request) {
    const Prepared prepared(request);
    Pipe reports = OpenPipe();
    const pid_t child = fork();
    if (child < 0) {
        Fail(request.Program, errno);
    }
    if (child == 0) {
        prepared.BecomeProgram(reports.Write.Get());
    }
    reports.Write.Close();
    try {
        return ReadReports(request, reports.Read, child);
    } catch (...) {
        WaitForExit(child);
        throw;
    }
}

pid_t SpawnDetached(const SpawnRequest& request) {
    const Prepared prepared(request);
    Pipe reports = OpenPipe();
    const pid_t intermediate = fork();
    if (intermediate < 0) {
        Fail(request.Program, errno);
    }
    if (intermediate == 0) {
        // A session of its own: the terminal's hang-up does not reach the program.
        setsid();
        const pid_t program = fork();
        if (program == 0) {
            prepared.BecomeProgram(reports.Write.Get());
        }
        const Report report = program > 0 ? Report{Report::ProgramStarted, program}
                                          : Report{Report::ForkFailed, errno};
        [[maybe_unused]] const ssize_t written = write(reports.Write.Get(), &report, sizeof report);
        _exit(0);
    }
    reports.Write.Close();
    WaitForExit(intermediate);
    const pid_t program = ReadReports(request, reports.Read, -1);
    if (program <= 0) {
        Fail(request.Program, EAGAIN);
    }
    return program;
}

BrokenPipesReported::BrokenPipesReported() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &m_previous);
}

BrokenPipesReported::~BrokenPipesReported() {
    sigaction(SIGPIPE, &m_previous, nullptr);
}

int WaitForExit(pid_t child) {
    int status = 0;
    if (RetryOnInterrupt(waitpid, child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif
