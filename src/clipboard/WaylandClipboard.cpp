#include "clipboard/WaylandClipboard.h"

#include "clipboard/ClipboardHelper.h"
#include "files/Descriptors.h"
#include "files/Process.h"
#include "files/RetryOnInterrupt.h"
#include "files/SystemError.h"
#include "text/UserError.h"
#include "text/Warnings.h"

#include <QByteArray>
#include <QFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr char kTextType[] = "text/plain;charset=utf-8";
// How often the watcher of a wl-copy batch checks that the clipboard still holds it.
constexpr int kWatchIntervalMs = 2000;

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 60 * 60 * 24));
}

// Runs a wl-clipboard program with input on its standard input; its exit status, with
// its standard output up to limit bytes in output when asked (more marks it as
// overflowed) and its standard error in errors when asked. wl-copy leaves a copy of
// itself behind that holds the pipes, so they are read only while the program runs.
int RunTool(const char* program, const QList<QByteArray>& arguments, QByteArrayView input,
            QByteArray* output, qsizetype limit, QByteArray* errors) {
    const QByteArray path = ResolveProgram(program);
    if (path.isEmpty()) {
        return -1;
    }
    Pipe in = OpenPipe();
    Pipe out = OpenPipe();
    Pipe err = OpenPipe();
    SpawnRequest request;
    request.Program = path;
    request.Arguments = QList<QByteArray>{program} + arguments;
    request.Environment = EnvironmentWith();
    request.Input = in.Read.Get();
    request.Output = output != nullptr ? out.Write.Get() : -1;
    request.Errors = errors != nullptr ? err.Write.Get() : -1;
    pid_t child = -1;
    try {
        child = Spawn(request);
    } catch (const UserError&) {
        return -1;
    }
    // The child's ends: held here too, a pipe would never tell that the child is gone.
    in.Read.Close();
    out.Write.Close();
    err.Write.Close();
    bool sent = false;
    {
        const BrokenPipesReported reported; // a tool that ended early ends no run
        sent = WriteAll(in.Write.Get(), input);
    }
    in.Write.Close();
    const auto take = [](int fd, QByteArray* into, qsizetype most) {
        char buffer[4096];
        for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
            into->append(buffer,
                         std::min<qsizetype>(count, std::max<qsizetype>(most - into->size(), 0)));
            if (into->size() >= most) {
                into->append('\0'); // past the limit: marked as longer than any text compared
                return;
            }
        }
    };
    if (output != nullptr) {
        fcntl(out.Read.Get(), F_SETFL, O_NONBLOCK);
        for (int status = 0;;) {
            pollfd wait{out.Read.Get(), POLLIN, 0};
            if (poll(&wait, 1, 100) == 1) {
                take(out.Read.Get(), output, limit);
            }
            const pid_t done = RetryOnInterrupt(waitpid, child, &status, WNOHANG);
            if (done == child) {
                take(out.Read.Get(), output, limit);
                return sent && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (done < 0) {
                return -1;
            }
        }
    }
    const int status = WaitForExit(child);
    if (errors != nullptr) {
        fcntl(err.Read.Get(), F_SETFL, O_NONBLOCK);
        take(err.Read.Get(), errors, 64 * 1024);
    }
    return sent ? status : -1;
}

enum class ClipboardState { Holds, HoldsOther, Unreadable };

// What the clipboard holds against the text. A paste that fails says nothing: under
// weston another client's paste can take the focus that wl-paste needs, and an empty
// clipboard fails the same way. Nor does an empty one: while the selection changes
// hands, weston can answer a paste with no text at all.
ClipboardState ClipboardStateFor(QByteArrayView text) {
    QByteArray pasted;
    const int status = RunTool("wl-paste", {"--no-newline"}, {}, &pasted, text.size() + 1, nullptr);
    const bool holds = QByteArrayView(pasted) == text;
    sodium_memzero(pasted.data(), static_cast<size_t>(pasted.size()));
    if (status != 0 || pasted.isEmpty()) {
        return ClipboardState::Unreadable;
    }
    return holds ? ClipboardState::Holds : ClipboardState::HoldsOther;
}

// The state at the deadline, read again for a few seconds while pastes fail (a
// loaded machine can refuse several in a row).
ClipboardState SettledClipboardStateFor(QByteArrayView text) {
    constexpr int kTries = 25;
    constexpr unsigned long kRetryMs = 200;
    ClipboardState state = ClipboardStateFor(text);
    for (int tried = 1; tried < kTries && state == ClipboardState::Unreadable; ++tried) {
        QThread::msleep(kRetryMs);
        state = ClipboardStateFor(text);
    }
    return state;
}
#endif

} // namespace

QString WaylandSocketPath(const QString& display, const QString& runtimeFolder) {
    if (display.isEmpty() || display.startsWith(QLatin1Char('/'))) {
        return display;
    }
    return runtimeFolder.isEmpty() ? QString() : runtimeFolder + QLatin1Char('/') + display;
}

QString ForeignSocketReason(const QString& socketPath) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (lstat(QFile::encodeName(socketPath).constData(), &status) != 0) {
        return SystemErrorText();
    }
    if (!S_ISSOCK(status.st_mode)) {
        return QStringLiteral("it is not a socket");
    }
    if (status.st_uid != geteuid()) {
        return QStringLiteral("the socket belongs to another user");
    }
#else
    Q_UNUSED(socketPath);
#endif
    return {};
}

void PublishWithWlCopy(const QString& text, int clearAfterSeconds) {
#ifdef Q_OS_UNIX
    Warn(QStringLiteral("the compositor offers no clipboard protocol for this program, so "
                        "wl-copy serves the passwords, keeping them in a file under /tmp "
                        "while it does."));
    QByteArray bytes = text.toUtf8();
    QByteArray errors;
    const int status = RunTool("wl-copy", {"--type", kTextType}, bytes, nullptr, 0, &errors);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    if (status != 0) {
        Fail(errors.trimmed().isEmpty()
                 ? QStringLiteral("wl-copy failed")
                 : QStringLiteral("wl-copy: %1").arg(QString::fromLocal8Bit(errors.trimmed())));
    }
    if (clearAfterSeconds > 0) {
        try {
            HandToClipboardHelper(kHelperRouteWlCopyWatch, text, clearAfterSeconds);
        } catch (const UserError& error) {
            Warn(error.Message()); // the batch is on the clipboard; only its clearing is lost
        }
    }
#else
    Q_UNUSED(text);
    Q_UNUSED(clearAfterSeconds);
    Fail(QStringLiteral("there is no Wayland session"));
#endif
}

int WatchWlCopyClipboard() {
#ifdef Q_OS_UNIX
    HelperInput input;
    if (!input.Read() || input.ClearAfterSeconds() <= 0) {
        return 1;
    }
    ReportHelperReady();
    const Clock::time_point deadline =
        Clock::now() + std::chrono::seconds(input.ClearAfterSeconds());
    // The batch is kept only while the clipboard still holds it; the watcher leaves as
    // soon as something else is seen there.
    while (Clock::now() < deadline) {
        if (ClipboardStateFor(input.Text()) == ClipboardState::HoldsOther) {
            return 0;
        }
        QThread::msleep(
            static_cast<unsigned long>(std::min(kWatchIntervalMs, MillisecondsUntil(deadline))));
    }
    if (SettledClipboardStateFor(input.Text()) == ClipboardState::Holds) {
        RunTool("wl-copy", {"--clear"}, {}, nullptr, 0, nullptr);
        // Some compositors (weston) keep a selection that is cleared: an empty text
        // then takes the batch's place.
        if (SettledClipboardStateFor(input.Text()) == ClipboardState::Holds) {
            RunTool("wl-copy", {"--", ""}, {}, nullptr, 0, nullptr);
        }
    }
    return 0;
#else
    return 1;
#endif
}
