#pragma once
// Whether a run that needs a display can have one, decided before Qt is asked for
// it: Qt ends the process when its platform cannot connect, and a clipboard that
// dies with the process would lose the batch without a word.

#include <QString>
#include <functional>

enum class DisplayUse {
    Window,
    Clipboard, // the batch must stay on the clipboard after the run has ended
};

struct DisplayEnvironment {
    std::function<QString(const QString& name)> Variable;
    // Connects to a local socket (abstract when the name starts with '@') or, when
    // port >= 0, to a host's TCP port; the empty text on success, else the reason.
    std::function<QString(const QString& hostOrSocket, int port)> Connect;
    // Whether a program is on the PATH.
    std::function<bool(const QString& program)> ProgramAvailable;
};

// What ChooseDisplayPlatform answers when a Wayland clipboard batch goes to wl-copy:
// no Qt platform at all is needed then.
inline const QString kWlCopy = QStringLiteral("wl-copy");
DisplayEnvironment SystemDisplayEnvironment();

// The Qt platform the run is to use ("xcb", "wayland", or the one QT_QPA_PLATFORM
// names), with the display it names checked by connecting to it; for the clipboard of
// a Wayland session with wl-copy installed, kWlCopy. Throws UsageError naming the
// display and the reason when none can be used.
QString ChooseDisplayPlatform(DisplayUse use,
                              const DisplayEnvironment& environment = SystemDisplayEnvironment());
