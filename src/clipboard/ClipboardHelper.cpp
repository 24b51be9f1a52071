/*
 * Hands a batch from the run that made it to a detached process of the same program, and holds
 * both ends of that exchange. The run writes the seconds, a newline and the UTF-8 text into one
 * pipe, closes it, and waits on a second pipe for the verdict. The helper reads its side into a
 * HelperInput and answers on its standard output, either ready or a platform failure with its
 * reason. Until it is ready, an alarm bounds its life and reaches the input through a pointer
 * shared with the signal handler.
 */
#include "clipboard/ClipboardHelper.h"

#include "command/ExitStatus.h"
#include "command/uConfig.h"
#include "files/Descriptors.h"
#include "files/Process.h"
#include "files/RetryOnInterrupt.h"
#include "files/SystemError.h"
#include "text/UserError.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <sodium.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

constexpr char kReady = '1';
constexpr char kPlatformFailed = '2';

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
// The helper's answer: what it wrote before closing its end, read up to the deadline.
QByteArray ReadAnswer(int fd, std::chrono::steady_clock::time_point deadline) {
    QByteArray answer;
    char buffer[512];
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        // The time left is counted again after an interruption; none left is a timeout.
        const int ready = RetryOnInterrupt([&wait, deadline] {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            return left.count() <= 0 ? 0 : poll(&wait, 1, static_cast<int>(left.count()));
        });
        if (ready <= 0) {
            return answer;
        }
        const ssize_t count = RetryOnInterrupt(read, fd, buffer, sizeof buffer);
        if (count <= 0) {
            return answer;
        }
        answer.append(buffer, count);
        // Ready is complete with its first byte, so the helper may live on with its end open.
        // Other answers are gathered until the pipe closes, the deadline passes or more than 4096
        // bytes are held.
        if (answer.startsWith(kReady) || answer.size() > 4096) {
            return answer;
        }
    }
}

// A signal handler takes no argument of ours, so BoundHelperStart leaves the input here for
// EndUnstarted.
HelperInput* s_boundInput = nullptr;

void EndUnstarted(int) {
    if (s_boundInput != nullptr) {
        s_boundInput->Wipe();
    }
    // _exit may be called in a handler but runs no destructors, hence the explicit wipe before it.
    _exit(1);
}
#endif

} // namespace

void HandToClipboardHelper(const char* route, const QString& text, int clearAfterSeconds) {
#ifdef Q_OS_UNIX
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    SpawnRequest request;
    request.Program = program;
    request.Arguments = {program, kServeClipboardSwitch.toUtf8()};
    request.Environment = EnvironmentWith(kServeClipboardHandshake, route);
    if (std::strcmp(route, kHelperRouteX11) == 0) {
        // The helper speaks X11 whatever else the session offers.
        request.Environment.removeIf(
            [](const QByteArray& variable) { return variable.startsWith("QT_QPA_PLATFORM="); });
        request.Environment.append("QT_QPA_PLATFORM=xcb");
    }
    Pipe input = OpenPipe();
    Pipe answer = OpenPipe();
    request.Input = input.Read.Get();
    request.Output = answer.Write.Get();
    // Counted from before the start: 12 seconds against the helper's own 10, which leaves two for
    // it to get as far as setting its alarm.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kHelperTakeSeconds + 2);
    const pid_t helper = SpawnDetached(request);
    // With these ends still open here, a dead helper would show neither as a broken pipe nor as
    // the end of its answer.
    input.Read.Close();
    answer.Write.Close();
    QByteArray bytes = QByteArray::number(clearAfterSeconds) + '\n' + text.toUtf8();
    bool sent = false;
    int sendError = 0;
    {
        // A helper that ended early must not end this run with it.
        const BrokenPipesReported reported;
        sent = WriteAll(input.Write.Get(), bytes);
        // Copied at once, before the guard's end or a later call can change errno.
        sendError = errno;
    }
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    // The helper reads to the end of input, so it cannot go on, or answer ready, until this end is
    // closed.
    input.Write.Close();
    const QByteArray reply = ReadAnswer(answer.Read.Get(), deadline);
    if (reply.startsWith(kReady)) {
        return;
    }
    // A helper that did not take the clipboard must not go on holding the batch.
    kill(helper, SIGKILL);
    // Looked at before the failed send: a helper that quits over its platform may leave the batch
    // unread, and its reason says more than a broken pipe.
    if (reply.startsWith(kPlatformFailed)) {
        throw UsageError(
            QStringLiteral("the display platform could not start for the clipboard: %1")
                .arg(QString::fromLocal8Bit(reply.mid(1)).trimmed()));
    }
    if (!sent) {
        Fail(SystemErrorText(sendError));
    }
    Fail(QStringLiteral("the clipboard helper did not take the clipboard"));
#else
    Q_UNUSED(route);
    Q_UNUSED(text);
    Q_UNUSED(clearAfterSeconds);
    Fail(QStringLiteral("no clipboard helper on this system"));
#endif
}

// For "30\nabc" the line ends at 2, so the seconds are 30 and the text starts at 3. Without a
// newline the start becomes 0 and the result is false.
bool HelperInput::Read() {
    if (!m_received.ReadAll(kStandardInputDescriptor)) {
        return false;
    }
    const QByteArrayView received = m_received.View();
    const qsizetype lineEnd = received.indexOf('\n');
    bool isNumber = false;
    m_clearAfterSeconds =
        QByteArray::fromRawData(received.data(), lineEnd < 0 ? received.size() : lineEnd)
            .toInt(&isNumber);
    m_textStart = lineEnd + 1;
    return lineEnd >= 0 && isNumber && m_clearAfterSeconds >= 0;
}

QByteArrayView HelperInput::Text() const {
    const QByteArrayView received = m_received.View();
    return received.sliced(std::min(m_textStart, received.size()));
}

// The size stays as it was, so Text() afterwards gives as many zero bytes.
void HelperInput::Wipe() {
    m_received.Wipe();
}

void ReportHelperReady() {
#ifdef Q_OS_UNIX
    WriteAll(STDOUT_FILENO, QByteArrayView(&kReady, 1));
    // The run waiting for this byte goes on now; nothing else is written there.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        // dup2 drops close-on-exec for the copy, so programs started later still find an open
        // standard output.
        dup2(null, STDOUT_FILENO);
        close(null);
    }
#endif
}

void ReportHelperPlatformFailure(const char* reason) {
#ifdef Q_OS_UNIX
    // The marker goes first because the run decides by the first byte and shows the rest as the
    // reason.
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, &kPlatformFailed, 1);
    written = write(STDOUT_FILENO, reason, std::strlen(reason));
#else
    Q_UNUSED(reason);
#endif
}

void BoundHelperStart(HelperInput* input) {
#ifdef Q_OS_UNIX
    // Set before the alarm is armed, so the handler finds the input to wipe.
    s_boundInput = input;
    struct sigaction action {};
    action.sa_handler = EndUnstarted;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(kHelperTakeSeconds);
#else
    Q_UNUSED(input);
#endif
}

void CancelHelperBound() {
#ifdef Q_OS_UNIX
    // Disarmed before the pointer is cleared; the other way round, an alarm in between would end
    // the helper with its input unwiped.
    alarm(0);
    s_boundInput = nullptr;
#endif
}
