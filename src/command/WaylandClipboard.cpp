#include "command/WaylandClipboard.h"

#include "files/Descriptors.h"
#include "text/UserError.h"

#include <QByteArray>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr char kTextType[] = "text/plain;charset=utf-8";

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
// Runs a wl-clipboard program with input on its standard input; its exit status, and
// its standard output in output when asked (read until the program ends).
int RunTool(const char* program, const char* const* arguments, const QByteArray& input,
            QByteArray* output, QByteArray* errors) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // wl-copy stays behind to serve the clipboard: it must hold none of the
        // caller's descriptors, or a pipe of the caller's would wait for it.
        CloseDescriptorsFrom(STDERR_FILENO + 1);
        execvp(program, const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    const bool sent = WriteAll(in[1], input);
    close(in[1]);
    int status = 0;
    // wl-copy's own foreground process ends once it serves the clipboard; the copy it
    // leaves behind holds the pipes, so they are read only while the program runs.
    QByteArray collected;
    char buffer[4096];
    for (bool running = true; running;) {
        pollfd wait{out[0], POLLIN, 0};
        if (output != nullptr && poll(&wait, 1, 100) == 1) {
            const ssize_t count = read(out[0], buffer, sizeof buffer);
            if (count > 0) {
                collected.append(buffer, count);
                continue;
            }
        }
        const pid_t done = waitpid(child, &status, output != nullptr ? WNOHANG : 0);
        running = done == 0;
    }
    if (output != nullptr) {
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;) {
            collected.append(buffer, count);
        }
        *output = collected;
    }
    if (errors != nullptr) {
        fcntl(err[0], F_SETFL, O_NONBLOCK);
        for (ssize_t count; (count = read(err[0], buffer, sizeof buffer)) > 0;) {
            errors->append(buffer, count);
        }
    }
    close(out[0]);
    close(err[0]);
    if (!sent) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A detached process that waits, then clears the clipboard if it still holds the text.
void ClearLater(const QByteArray& text, int seconds) {
    const pid_t child = fork();
    if (child != 0) {
        return; // a failed fork leaves the clipboard as it is: nothing is lost
    }
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    CloseDescriptorsFrom(STDERR_FILENO + 1);
    sleep(static_cast<unsigned>(seconds));
    const char* const paste[] = {"wl-paste", "--no-newline", nullptr};
    QByteArray current;
    if (RunTool("wl-paste", paste, {}, &current, nullptr) == 0 && current == text) {
        const char* const clear[] = {"wl-copy", "--clear", nullptr};
        RunTool("wl-copy", clear, {}, nullptr, nullptr);
    }
    _exit(0);
}
#endif

} // namespace

bool WlCopyAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty();
}

void PublishWithWlCopy(const QString& text, int clearAfterSeconds) {
#ifdef Q_OS_UNIX
    const QByteArray bytes = text.toUtf8();
    const char* const copy[] = {"wl-copy", "--type", kTextType, nullptr};
    QByteArray errors;
    const int status = RunTool("wl-copy", copy, bytes, nullptr, &errors);
    if (status != 0) {
        Fail(errors.trimmed().isEmpty()
                 ? QStringLiteral("wl-copy failed")
                 : QStringLiteral("wl-copy: %1").arg(QString::fromLocal8Bit(errors.trimmed())));
    }
    if (clearAfterSeconds > 0) {
        ClearLater(bytes, clearAfterSeconds);
    }
#else
    Q_UNUSED(text);
    Q_UNUSED(clearAfterSeconds);
    Fail(QStringLiteral("there is no Wayland session"));
#endif
}
