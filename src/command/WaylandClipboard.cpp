#include "command/WaylandClipboard.h"

#include "files/Descriptors.h"
#include "text/UserError.h"

#include <QByteArray>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <span>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr char kTextType[] = "text/plain;charset=utf-8";

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
// What a program writes to its standard output, kept up to the buffer's size; more
// is read and dropped, so the program never waits on a full pipe. Nothing here
// allocates: the detached copy of a process must not.
struct ToolOutput {
    std::span<char> Buffer;
    std::size_t Size = 0;
    bool Overflowed = false;

    void Take(const char* bytes, std::size_t count) {
        const std::size_t kept = std::min(count, Buffer.size() - Size);
        std::memcpy(Buffer.data() + Size, bytes, kept);
        Size += kept;
        Overflowed = Overflowed || kept < count;
    }
};

// Reads a descriptor that no longer blocks until it is empty.
template <typename Take> void Drain(int fd, Take&& take) {
    char buffer[4096];
    fcntl(fd, F_SETFL, O_NONBLOCK);
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
        take(buffer, static_cast<std::size_t>(count));
    }
}

// Runs a wl-clipboard program with input on its standard input; its exit status, and
// its standard output in output when asked (read until the program ends) and its
// standard error in errors when asked (read once it has ended).
int RunTool(const char* program, const char* const* arguments, QByteArrayView input,
            ToolOutput* output, QByteArray* errors) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        return -1;
    }
    Descriptor inRead(in[0]);
    Descriptor inWrite(in[1]);
    if (pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    const Descriptor outRead(out[0]);
    Descriptor outWrite(out[1]);
    if (pipe2(err, O_CLOEXEC) != 0) {
        return -1;
    }
    const Descriptor errRead(err[0]);
    Descriptor errWrite(err[1]);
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
    // The child's ends: held here too, a pipe would never tell that the child is gone.
    inRead.Close();
    outWrite.Close();
    errWrite.Close();
    const bool sent = WriteAll(inWrite.Get(), input);
    inWrite.Close();
    int status = 0;
    // wl-copy's own foreground process ends once it serves the clipboard; the copy it
    // leaves behind holds the pipes, so they are read only while the program runs.
    char buffer[4096];
    for (;;) {
        pollfd wait{outRead.Get(), POLLIN, 0};
        if (output != nullptr && poll(&wait, 1, 100) == 1) {
            const ssize_t count = read(outRead.Get(), buffer, sizeof buffer);
            if (count > 0) {
                output->Take(buffer, static_cast<std::size_t>(count));
                continue;
            }
        }
        const pid_t done = waitpid(child, &status, output != nullptr ? WNOHANG : 0);
        if (done == child) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return -1; // the program's end is unknown: never taken for success
        }
    }
    if (output != nullptr) {
        Drain(outRead.Get(),
              [output](const char* bytes, std::size_t count) { output->Take(bytes, count); });
    }
    if (errors != nullptr) {
        Drain(errRead.Get(), [errors](const char* bytes, std::size_t count) {
            errors->append(bytes, static_cast<qsizetype>(count));
        });
    }
    if (!sent) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the clipboard holds exactly the text, pasted into room made beforehand.
bool ClipboardHolds(const QByteArray& text, std::span<char> room) {
    const char* const paste[] = {"wl-paste", "--no-newline", nullptr};
    ToolOutput pasted{room};
    return RunTool("wl-paste", paste, {}, &pasted, nullptr) == 0 && !pasted.Overflowed &&
           pasted.Size == static_cast<std::size_t>(text.size()) &&
           std::memcmp(room.data(), text.constData(), pasted.Size) == 0;
}

// A detached process that waits, then clears the clipboard if it still holds the text.
// It is a copy of a process that may run threads, so it allocates nothing: the room
// for what it pastes is made before the fork, one byte longer than the text so that
// a longer clipboard is told apart.
void ClearLater(const QByteArray& text, int seconds) {
    QByteArray room(text.size() + 1, Qt::Uninitialized);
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
    const std::span pasted(room.data(), static_cast<std::size_t>(room.size()));
    if (ClipboardHolds(text, pasted)) {
        const char* const clear[] = {"wl-copy", "--clear", nullptr};
        RunTool("wl-copy", clear, {}, nullptr, nullptr);
        // Some compositors (weston) keep a selection that is cleared: an empty text
        // then takes the batch's place.
        if (ClipboardHolds(text, pasted)) {
            const char* const empty[] = {"wl-copy", "--", "", nullptr};
            RunTool("wl-copy", empty, {}, nullptr, nullptr);
        }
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
