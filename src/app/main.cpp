// Brindle's entry: reads the command, brings the subsystems up in order, runs the
// window or performs the command, and writes the settings back when the run ends.
// The window library, with Qt Widgets and Gui, is loaded only for a run that needs
// a display, so a command run starts with Qt Core alone. Only here are exit
// statuses chosen, and no exception leaves.

#include "command/CommandRunner.h"
#include "command/DisplayCheck.h"
#include "command/ExitStatus.h"
#include "command/StartUp.h"
#include "command/WaylandClipboard.h"
#include "command/WindowLibrary.h"
#include "command/uConfig.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"
#include "text/Escape.h"
#include "text/FileNames.h"
#include "text/Warnings.h"

#include <QCoreApplication>
#include <csignal>
#include <iostream>
#include <memory>

namespace {

bool NeedsDisplay(CommandKind kind) {
    return kind == CommandKind::Interactive || kind == CommandKind::Clipboard ||
           kind == CommandKind::ServeClipboard;
}

// A file name's bytes reach the file system unchanged, UTF-8 or not (Qt's own
// decoding turns every byte that is not UTF-8 into U+FFFD, naming another file).
QStringList ParametersOf(int argc, char* argv[]) {
    QStringList parameters;
    for (int index = 1; index < argc; ++index) {
#ifdef Q_OS_UNIX
        parameters.append(FileNameFromBytes(QByteArray(argv[index])));
#else
        parameters.append(QString::fromLocal8Bit(argv[index]));
#endif
    }
    return parameters;
}

// A write beyond a file-size limit then fails with its reason (EFBIG), which is
// reported, instead of ending the process. A closed pipe still ends it quietly, as
// it does any filter's (`brindle --stdout | head -1`), whatever the parent ignored.
void SetUpSignals() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_DFL);
#endif
}

// Writes the settings back when the run ends, also when the command failed.
class SettingsWrittenAtEnd final {
public:
    SettingsWrittenAtEnd() = default;
    SettingsWrittenAtEnd(const SettingsWrittenAtEnd&) = delete;
    SettingsWrittenAtEnd& operator=(const SettingsWrittenAtEnd&) = delete;
    ~SettingsWrittenAtEnd() { ShutDown(); }
};

ExitStatus StatusOf(int eventLoopResult) {
    return eventLoopResult == 0 ? ExitStatus::Success : ExitStatus::Failure;
}

// The batch of a command run goes to standard output, a file or the clipboard.
void RunCommand(const Command& command, CommandRunner::ClipboardPublisher clipboard) {
    CommandRunner runner(Settings, DefaultRandomSource, std::cout, std::move(clipboard));
    runner.Run(command);
}

// A command run that needs no window library: the batch goes to a file, standard
// output or wl-copy.
ExitStatus RunWithCoreOnly(int& argc, char* argv[], const Command& command,
                           const QStringList& parameters,
                           CommandRunner::ClipboardPublisher clipboard) {
    const QCoreApplication application(argc, argv);
    StartUp(parameters);
    const SettingsWrittenAtEnd shutDown;
    RunCommand(command, std::move(clipboard));
    return ExitStatus::Success;
}

ExitStatus Run(int& argc, char* argv[]) {
    const QStringList parameters = ParametersOf(argc, argv);
    const Command command = ParseCommandLine(parameters);
    if (command.Kind == CommandKind::Version) {
        // Needs neither the settings nor a language: nothing to bring up or write back.
        CommandRunner(Settings, DefaultRandomSource, std::cout).Run(command);
        return ExitStatus::Success;
    }
    if (!NeedsDisplay(command.Kind)) {
        return RunWithCoreOnly(argc, argv, command, parameters, {});
    }
    if (command.Kind == CommandKind::ServeClipboard) {
        if (qgetenv(kServeClipboardHandshake) != "1") {
            throw UsageError(
                QStringLiteral("--serve-clipboard is the internal helper of "
                               "--clipboard and is not run by hand; use --clipboard."));
        }
        qunsetenv(kServeClipboardHandshake);
    } else {
        const QString platform = ChooseDisplayPlatform(
            command.Kind == CommandKind::Interactive ? DisplayUse::Window : DisplayUse::Clipboard);
        if (platform == kWlCopy) {
            return RunWithCoreOnly(argc, argv, command, parameters, PublishWithWlCopy);
        }
        // Qt is told the platform that was found to answer, so it never meets one that
        // does not (it would end the process).
        if (!platform.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
        }
    }
    const WindowLibraryEntryPoints& windows = LoadWindowLibrary(ExecutableFolder());
    const std::unique_ptr<QCoreApplication> application(windows.CreateApplication(argc, argv));
    if (command.Kind == CommandKind::ServeClipboard) {
        return StatusOf(windows.ServeClipboard());
    }
    StartUp(parameters);
    const SettingsWrittenAtEnd shutDown;
    if (command.Kind == CommandKind::Interactive) {
        return StatusOf(windows.RunMainWindow());
    }
    RunCommand(command, windows.PublishToClipboard);
    return ExitStatus::Success;
}

void Report(const QString& message) {
    std::cerr << "brindle: " << EscapeControlCharacters(message).toLocal8Bit().constData() << '\n';
}

} // namespace

int main(int argc, char* argv[]) {
    SetUpSignals();
    SetWarningSink([](const QString& message) { Report(QStringLiteral("warning: ") + message); });
    ExitStatus status = ExitStatus::Failure;
    try {
        status = Run(argc, argv);
    } catch (const UsageError& error) {
        Report(QString::fromUtf8(error.what()));
        status = ExitStatus::Usage;
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
    }
    return static_cast<int>(status);
}
