#include "program/ProgramRun.h"

#include "clipboard/ClipboardHelper.h"
#include "clipboard/DisplayCheck.h"
#include "clipboard/HelperMemory.h"
#include "clipboard/WaylandClipboard.h"
#include "command/CommandRunner.h"
#include "command/uConfig.h"
#include "files/Descriptors.h"
#include "libraries/WaylandLibrary.h"
#include "libraries/WindowLibrary.h"
#include "program/StartUp.h"
#include "program/WindowStart.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"
#include "text/Escape.h"
#include "text/FileNames.h"
#include "text/Warnings.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <streambuf>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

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

// The standard output of a run started with it closed: every write fails as a write
// to a closed descriptor does, so the run reports it instead of writing elsewhere.
class ClosedOutput final : public std::streambuf {
protected:
    int_type overflow(int_type) override {
        errno = EBADF;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = EBADF;
        return 0;
    }
};

// Qt ends the process when its platform cannot start (low memory, a display gone
// between the check and the start); the run ends with the usage status and says why.
// A helper says it to the run that waits for it.
bool s_isHelper = false;
QtMessageHandler s_qtHandler = nullptr;

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (s_qtHandler != nullptr) {
            s_qtHandler(type, context, message);
        }
        return;
    }
    const QByteArray reason = message.toLocal8Bit();
    if (s_isHelper) {
        ReportHelperPlatformFailure(reason.constData());
    } else {
        std::cerr << "brindle: the display platform could not start: " << reason.constData()
                  << std::endl;
    }
    _exit(static_cast<int>(ExitStatus::Usage));
}

QCoreApplication* CreateGuiApplication(const WindowLibraryEntryPoints& windows, int& argc,
                                       char* argv[]) {
    s_qtHandler = qInstallMessageHandler(EndOnFatalMessage);
    try {
        return windows.CreateApplication(argc, argv);
    } catch (const std::bad_alloc&) {
        throw UsageError(QStringLiteral("the display platform could not start: out of memory"));
    }
}

ExitStatus StatusOf(int eventLoopResult) {
    return eventLoopResult == 0 ? ExitStatus::Success : ExitStatus::Failure;
}

// The helper runs that keep a clipboard batch after --clipboard has ended.
ExitStatus ServeClipboard(int& argc, char* argv[]) {
    // Before anything of the batch arrives: a crash or a signal then leaves no core,
    // and only root may read the helper's memory or trace it.
    KeepHelperOutOfCores();
    const QByteArray route = qgetenv(kServeClipboardHandshake);
    qunsetenv(kServeClipboardHandshake);
    s_isHelper = true;
    if (route == kHelperRouteDataControl) {
        return StatusOf(LoadWaylandLibrary(ExecutableFolder()).ServeDataControlClipboard());
    }
    if (route == kHelperRouteWlCopyWatch) {
        return StatusOf(WatchWlCopyClipboard());
    }
    if (route != kHelperRouteX11) {
        throw UsageError(QStringLiteral("--serve-clipboard is the internal helper of "
                                        "--clipboard and is not run by hand; use --clipboard."));
    }
    // Bounded from the start: a platform that hangs while starting ends the helper.
    BoundHelperStart(nullptr);
    try {
        const WindowLibraryEntryPoints& windows = LoadWindowLibrary(ExecutableFolder());
        const std::unique_ptr<QCoreApplication> application(
            CreateGuiApplication(windows, argc, argv));
        return StatusOf(windows.ServeClipboard());
    } catch (const std::exception& error) {
        // The helper's standard error goes nowhere: the run that waits says it.
        ReportHelperPlatformFailure(error.what());
        throw;
    }
}

// The publisher of the clipboard's route.
CommandRunner::ClipboardPublisher PublisherOf(ClipboardRoute route) {
    if (route == ClipboardRoute::WlCopy) {
        return PublishWithWlCopy;
    }
    const char* helper =
        route == ClipboardRoute::DataControl ? kHelperRouteDataControl : kHelperRouteX11;
    return [helper](const QString& text, int clearAfterSeconds) {
        HandToClipboardHelper(helper, text, clearAfterSeconds);
    };
}

ExitStatus RunWindow(int& argc, char* argv[], const QStringList& parameters) {
    const QString platform = ChooseWindowPlatform();
    // Qt is told the platform that was found to answer, so it never meets one that
    // does not (it would end the process).
    if (!platform.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
    }
    const WindowLibraryEntryPoints& windows = LoadWindowLibrary(ExecutableFolder());
    // Cancelled by the window library once the window is shown.
    BoundWindowStart();
    const std::unique_ptr<QCoreApplication> application(CreateGuiApplication(windows, argc, argv));
    StartUp(parameters);
    const int result = windows.RunMainWindow();
    ShutDown();
    return StatusOf(result);
}

// A command line is read before anything starts up, so a good one costs nothing more.
// A refused one is read again once the interface language (chosen by the saved
// settings, the command line and the environment) is in effect, so that the refusal
// is said in it.
Command ParseInInterfaceLanguage(int& argc, char* argv[], const QStringList& parameters) {
    try {
        return ParseCommandLine(parameters);
    } catch (const UsageError&) {
        try {
            const QCoreApplication application(argc, argv);
            StartUp(parameters);
            ParseCommandLine(parameters);
        } catch (const UsageError&) {
            throw; // the same refusal, translated
        } catch (...) {
            // Whatever kept the language from starting, the refusal is still said, in English.
        }
        throw;
    }
}

ExitStatus Run(int& argc, char* argv[], unsigned closedStandardDescriptors) {
    const QStringList parameters = ParametersOf(argc, argv);
    const Command command = ParseInInterfaceLanguage(argc, argv, parameters);
    ClosedOutput closedOutput;
    std::ostream closed(&closedOutput);
    constexpr unsigned kStandardOutputBit = 1U << 1; // descriptor 1
    std::ostream& out = (closedStandardDescriptors & kStandardOutputBit) != 0 ? closed : std::cout;
    if (command.Kind == CommandKind::Version) {
        // Needs neither the settings nor a language: nothing to bring up or write back.
        CommandRunner(Settings, DefaultRandomSource, out).Run(command);
        return ExitStatus::Success;
    }
    if (command.Kind == CommandKind::ServeClipboard) {
        return ServeClipboard(argc, argv);
    }
    if (command.Kind == CommandKind::Interactive) {
        return RunWindow(argc, argv, parameters);
    }
    CommandRunner::ClipboardPublisher clipboard;
    if (command.Kind == CommandKind::Clipboard) {
        clipboard = PublisherOf(ChooseClipboardRoute());
    }
    const QCoreApplication application(argc, argv);
    StartUp(parameters);
    CommandRunner(Settings, DefaultRandomSource, out, std::move(clipboard),
                  Settings.ClipboardClearSeconds)
        .Run(command);
    // Only a run that did what it was asked writes the settings back: a usage error or
    // a failed output leaves them as they were. Asking for a strength or the profiles
    // or the sites makes nothing to write.
    if (command.Kind != CommandKind::Strength && command.Kind != CommandKind::Profiles &&
        command.Kind != CommandKind::Sites) {
        ShutDown(SettingsWriteBack::UnlessChanged);
    }
    return ExitStatus::Success;
}

} // namespace

void ReportTo(std::ostream& err, const QString& message) {
    err << "brindle: " << EscapeControlCharacters(message).toLocal8Bit().constData() << '\n';
    err.flush();
}

ExitStatus RunReported(std::ostream& err, const std::function<ExitStatus()>& run) {
    try {
        return run();
    } catch (const UsageError& error) {
        ReportTo(err, QString::fromUtf8(error.what()));
        return ExitStatus::Usage;
    } catch (const std::bad_alloc&) {
        ReportTo(err, QStringLiteral("out of memory"));
    } catch (const std::exception& error) {
        ReportTo(err, QString::fromUtf8(error.what()));
    } catch (...) {
        ReportTo(err, QStringLiteral("an unknown error ended the run"));
    }
    return ExitStatus::Failure;
}

ExitStatus RunProgram(int& argc, char* argv[]) {
#ifdef Q_OS_UNIX
    // Before anything opens a file: a closed standard descriptor must not become one.
    const unsigned closed = OpenClosedStandardDescriptors();
#else
    const unsigned closed = 0;
#endif
    SetUpSignals();
    SetWarningSink(
        [](const QString& message) { ReportTo(std::cerr, QStringLiteral("warning: ") + message); });
    return RunReported(std::cerr, [&] { return Run(argc, argv, closed); });
}
