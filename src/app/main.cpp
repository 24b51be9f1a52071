// Brindle's entry: brings the subsystems up in order, runs the window or performs
// the command-line command, and writes the settings back when the run ends.

#include "app/TCommandRunner.h"
#include "app/uConfig.h"
#include "app/uSettingsParameters.h"
#include "generator/SecureRandom.h"
#include "i18n/uLanguages.h"
#include "storage/uSettings.h"
#include "storage/uStorageLocations.h"
#include "ui/TQtDialogService.h"
#include "ui/fMain.h"
#include "ui/uClipboard.h"
#include "wordlists/uWordLists.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTranslator>
#include <iostream>
#include <memory>

namespace {

constexpr int kNoDisplay = 2;

// Whether a window can be shown: a platform was chosen, or a display server is there.
bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return !environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() ||
           !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
#else
    return true;
#endif
}

QStringList ParametersOf(int argc, char* argv[]) {
    QStringList parameters;
    for (int index = 1; index < argc; ++index) {
        parameters.append(QString::fromLocal8Bit(argv[index]));
    }
    return parameters;
}

// Qt's own texts (standard buttons, dialogs) in the language in effect, when installed.
void LoadQtTranslations(const QString& code) {
    static QTranslator qtTranslator;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!code.isEmpty() &&
        (qtTranslator.load(QStringLiteral("qtbase_") + code, folder) ||
         qtTranslator.load(QStringLiteral("qtbase_") + LanguagePart(code), folder))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }
}

void StartUp(const QStringList& parameters) {
    QCoreApplication::setApplicationName(QStringLiteral("Brindle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"));
    Settings.ResetDefaults();
    Settings.LoadFromFile(GetSettingsFileName());
    // Before any window exists, in command runs too: their messages are translated as well.
    TLanguageEnvironment environment = SystemLanguageEnvironment();
    environment.Parameters = parameters;
    Languages.Initialize(GetApplicationFolder() + QStringLiteral("Languages"),
                         Settings.LanguageCode, Settings.BiDiCode, environment);
    LoadQtTranslations(Languages.TranslationCode());
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        gui != nullptr && Languages.RightToLeft()) {
        QGuiApplication::setLayoutDirection(*Languages.RightToLeft() ? Qt::RightToLeft
                                                                     : Qt::LeftToRight);
    }
    SetWordListsFolder(GetApplicationFolder() + QStringLiteral("Words"));
}

int RunWindow() {
    Languages.Scan(GetApplicationFolder() + QStringLiteral("Languages"),
                   GetApplicationFolder() + QStringLiteral("Languages/Flags"));
    TQtDialogService dialogs;
    TFormMain window(Settings, dialogs, DefaultRandomSource);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList parameters = ParametersOf(argc, argv);
    if (parameters.value(0) == kServeClipboardSwitch) {
        const QApplication application(argc, argv);
        return ServeClipboard();
    }

    const TCommand command = ParseCommandLine(parameters);
    const bool needsDisplay =
        command.Kind == TCommandKind::Interactive || command.Kind == TCommandKind::Clipboard;
    if (needsDisplay && !DisplayAvailable()) {
        std::cerr << "brindle: no display is available for "
                  << (command.Kind == TCommandKind::Clipboard ? "the clipboard" : "the window")
                  << "; to generate without one, use --file NAME or --stdout.\n";
        return kNoDisplay;
    }
    // Command runs that need no display never create a GUI application object.
    const std::unique_ptr<QCoreApplication> application =
        needsDisplay ? std::make_unique<QApplication>(argc, argv)
                     : std::make_unique<QCoreApplication>(argc, argv);
    StartUp(parameters);

    int status = TCommandRunner::kSuccess;
    if (command.Kind == TCommandKind::Interactive) {
        status = RunWindow();
    } else {
        TCommandRunner runner([] { return PasswordParametersFromSettings(Settings); },
                              DefaultRandomSource, std::cout, std::cerr, PublishToClipboard);
        status = runner.Run(command);
    }

    // A failed save says nothing and changes no exit status: the settings are a convenience.
    Settings.SaveToFile(GetSettingsFileName());
    return status;
}
