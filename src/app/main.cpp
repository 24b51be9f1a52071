// Brindle's entry: brings the subsystems up in order, performs a command-line
// command when one is given, and otherwise runs the interactive program.

#include "app/TCommandRunner.h"
#include "app/uConfig.h"
#include "generator/SecureRandom.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    // Command runs need no display, so they never create a GUI application object.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brindle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));

    TCommandRunner runner([] { return TPasswordParameters{}; }, DefaultRandomSource, std::cout,
                          std::cerr);
    const std::optional<int> status =
        ProcessCommandLine(QCoreApplication::arguments().mid(1), runner);
    if (status) {
        return *status;
    }
    std::cerr << "brindle: the window is not available in this build yet; "
                 "see --help for the commands.\n";
    return TCommandRunner::kSuccess;
}
