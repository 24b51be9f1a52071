#include "ui/Clipboard.h"

#include "command/uConfig.h"
#include "text/UserError.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <cerrno>
#include <cstring>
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

std::unique_ptr<QMimeData> SecretText(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(kPasswordManagerHint, QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
    data->setData(kWindowsExclusion, QByteArray(4, '\0'));
#endif
    return data;
}

[[noreturn]] void Fail(const QString& reason) {
    throw UserError(QStringLiteral("Cannot put the passwords on the clipboard: %1").arg(reason));
}

#ifdef Q_OS_UNIX
QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void WriteAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result =
            write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            Fail(SystemError());
        }
        written += result;
    }
}

// Starts the helper with the text on its standard input and waits until it owns the clipboard.
void HandToHelper(const QString& text) {
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray helperSwitch = kServeClipboardSwitch.toUtf8();
    int input[2];
    int ready[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(ready, O_CLOEXEC) != 0) {
        Fail(SystemError());
    }
    const pid_t child = fork();
    if (child < 0) {
        Fail(SystemError());
    }
    if (child == 0) {
        // Detached from the terminal's session, so the run's end does not end it.
        setsid();
        const int null = open("/dev/null", O_WRONLY);
        dup2(input[0], STDIN_FILENO);
        dup2(ready[1], STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program.constData(), program.constData(), helperSwitch.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(ready[1]);
    WriteAll(input[1], text.toUtf8());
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

void PublishToClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        Fail(QStringLiteral("no clipboard"));
    }
#ifdef Q_OS_UNIX
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        HandToHelper(text);
        return;
    }
#endif
    clipboard->setMimeData(SecretText(text).release(), QClipboard::Clipboard);
}

int ServeClipboard() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    const QString text = QString::fromUtf8(input.readAll());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(SecretText(text).release(), QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, qApp, [clipboard] {
        if (!clipboard->ownsClipboard()) {
            QCoreApplication::quit();
        }
    });
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly) || !clipboard->ownsClipboard()) {
        return 1;
    }
    output.write(&kReady, 1);
    output.close();
    fclose(stdout); // the run waiting for this byte goes on now
    return QCoreApplication::exec();
}
