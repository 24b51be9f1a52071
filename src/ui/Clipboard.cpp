#include "ui/Clipboard.h"

#include "command/uConfig.h"
#include "files/Descriptors.h"
#include "files/SystemError.h"
#include "generator/PasswordParameters.h"
#include "text/UserError.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <cstdlib>

#if BRINDLE_HAS_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif
#include <algorithm>
#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

// Tells clipboard managers and history tools on X11 and Wayland not to keep the text.
const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");
#ifdef Q_OS_WIN
// The same request to Windows' clipboard history and cloud clipboard.
const QString kWindowsExclusion = QStringLiteral(
    "application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\"");
#endif

constexpr char kReady = '1';
// How often a helper checks that it still owns the clipboard, besides being told.
constexpr int kOwnershipCheckMs = 1000;

std::unique_ptr<QMimeData> SecretText(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(kPasswordManagerHint, QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    data->setData(kWindowsExclusion, QByteArray(4, '\0'));
#endif
    return data;
}

// Clears the clipboard when it holds the text (a text put there later, by this
// program or another, is left alone).
void ClearClipboardIfItHolds(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr && !text.isEmpty() && clipboard->text() == text) {
        clipboard->clear();
    }
}

// The time of a clearing, within the Settings dialog's limits whatever a file held.
int ClearingMilliseconds(int seconds) {
    constexpr int kMillisecondsPerSecond = 1000;
    return kClipboardClearSecondsRange.Clamp(seconds) * kMillisecondsPerSecond;
}

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
// Asks the X server who owns the clipboard. Qt's own answer is what it last heard,
// and a notice of the loss can be dropped when two owners' timestamps cross; then
// several helpers would each go on serving forever. True when not on X11.
bool ServerSaysWeOwnTheClipboard() {
#if BRINDLE_HAS_XCB
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return true;
    }
    constexpr char kClipboard[] = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof kClipboard - 1, kClipboard), nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &free);
    if (!owner || owner->owner == XCB_NONE) {
        return false;
    }
    // Every window this connection creates carries the connection's resource base.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
#else
    return true;
#endif
}

// Starts the helper with the seconds to clear after (a first line) and the text on
// its standard input, and waits until it owns the clipboard.
void HandToHelper(const QString& text, int clearAfterSeconds) {
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray helperSwitch = kServeClipboardSwitch.toUtf8();
    int input[2];
    int ready[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(ready, O_CLOEXEC) != 0) {
        Fail(SystemErrorText());
    }
    const pid_t child = fork();
    if (child < 0) {
        Fail(SystemErrorText());
    }
    if (child == 0) {
        // Detached from the terminal's session, so the run's end does not end it, and
        // holding none of the caller's descriptors, so no pipe of the caller's waits
        // for the helper to end.
        setsid();
        const int null = open("/dev/null", O_WRONLY);
        dup2(input[0], STDIN_FILENO);
        dup2(ready[1], STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        CloseDescriptorsFrom(STDERR_FILENO + 1);
        setenv(kServeClipboardHandshake, "1", 1);
        execl(program.constData(), program.constData(), helperSwitch.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(ready[1]);
    if (!WriteAll(input[1], QByteArray::number(clearAfterSeconds) + '\n' + text.toUtf8())) {
        Fail(SystemErrorText());
    }
    close(input[1]);

    pollfd wait{ready[0], POLLIN, 0};
    char answer = 0;
    const bool answered = poll(&wait, 1, 10000) == 1 && read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    if (!answered || answer != kReady) {
        Fail(QStringLiteral("the clipboard helper did not take the clipboard"));
    }
}
#endif

} // namespace

void PublishToClipboard(const QString& text, int clearAfterSeconds) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        Fail(QStringLiteral("no clipboard"));
    }
#ifdef Q_OS_UNIX
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        HandToHelper(text, std::max(clearAfterSeconds, 0));
        return;
    }
#endif
    clipboard->setMimeData(SecretText(text).release(), QClipboard::Clipboard);
    if (clearAfterSeconds > 0) {
        // Here the clipboard outlives the run without a helper: the run waits to clear it.
        QEventLoop wait;
        QTimer::singleShot(ClearingMilliseconds(clearAfterSeconds), &wait, &QEventLoop::quit);
        wait.exec();
        ClearClipboardIfItHolds(text);
    }
}

int ServeClipboard() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    const QByteArray received = input.readAll();
    const qsizetype lineEnd = received.indexOf('\n');
    bool isNumber = false;
    const int clearAfterSeconds = received.left(lineEnd).toInt(&isNumber);
    if (lineEnd < 0 || !isNumber) {
        return 1;
    }
    const QString text = QString::fromUtf8(received.mid(lineEnd + 1));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto quitUnlessOwner = [clipboard] {
        if (!clipboard->ownsClipboard() || !ServerSaysWeOwnTheClipboard()) {
            QCoreApplication::quit();
        }
    };
    // Listening before taking the clipboard: a loss in between is still heard.
    QObject::connect(clipboard, &QClipboard::dataChanged, qApp, quitUnlessOwner);
    clipboard->setMimeData(SecretText(text).release(), QClipboard::Clipboard);
    // A loss that no notice reports (a race between two owners) ends the helper too:
    // of all the helpers of a display, only the clipboard's owner stays.
    QTimer ownership;
    QObject::connect(&ownership, &QTimer::timeout, qApp, quitUnlessOwner);
    ownership.start(kOwnershipCheckMs);
    // When the time is up, a clipboard that still holds the batch is cleared, and the
    // helper's work is done; one that another program took is already left alone.
    QTimer clearing;
    clearing.setSingleShot(true);
    QObject::connect(&clearing, &QTimer::timeout, qApp, [clipboard] {
        if (clipboard->ownsClipboard() && ServerSaysWeOwnTheClipboard()) {
            clipboard->clear();
        }
        QCoreApplication::quit();
    });
    if (clearAfterSeconds > 0) {
        clearing.start(ClearingMilliseconds(clearAfterSeconds));
    }
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly) || !clipboard->ownsClipboard()) {
        return 1;
    }
    output.write(&kReady, 1);
    output.close();
    fclose(stdout); // the run waiting for this byte goes on now
    return QCoreApplication::exec();
}
