// Brindle's entry: brings the subsystems up in order, performs a command-line
// command when one is given, and writes the settings back when the run ends.

#include "app/TCommandRunner.h"
#include "app/uConfig.h"
#include "app/uSettingsParameters.h"
#include "generator/SecureRandom.h"
#include "storage/uSettings.h"
#include "storage/uStorageLocations.h"
#include "wordlists/uWordLists.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    // Command runs need no display, so they never create a GUI application object.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brindle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));

    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"));
    Settings.ResetDefaults();
    Settings.LoadFromFile(GetSettingsFileName());
    SetWordListsFolder(GetApplicationFolder() + QStringLiteral("Words"));

    TCommandRunner runner([] { return PasswordParametersFromSettings(Settings); },
                          DefaultRandomSource, std::cout, std::cerr);
    std::optional<int> status = ProcessCommandLine(QCoreApplication::arguments().mid(1), runner);
    if (!status) {
        std::cerr << "brindle: the window is not available in this build yet; "
                     "see --help for the commands.\n";
        status = TCommandRunner::kSuccess;
    }

    // A failed save says nothing and changes no exit status: the settings are a convenience.
    Settings.SaveToFile(GetSettingsFileName());
    return *status;
}
