#pragma once
// Whether a run that needs a display can have one, decided before Qt is asked for
// it: Qt ends the process when its platform cannot connect, and a clipboard that
// dies with the process would lose the batch without a word.

#include <QString>
#include <functional>

struct DisplayEnvironment {
    std::function<QString(const QString& name)> Variable;
    // Connects to a local socket (abstract when the name starts with '@') or, when
    // port >= 0, to a host's TCP port; the empty text on success, else the reason.
    std::function<QString(const QString& hostOrSocket, int port)> Connect;
    // Whether a program is on the PATH.
    std::function<bool(const QString& program)> ProgramAvailable;
    // Why a Wayland socket must not be used (another user's), or "" when it may.
    std::function<QString(const QString& socketPath)> ForeignSocket;
    // Whether the compositor at the socket offers a data-control manager and a seat.
    std::function<bool(const QString& socketPath)> DataControlOffered;
};

// The routes a --clipboard batch can take; each keeps it after the run has ended.
enum class ClipboardRoute {
    DataControl, // the Wayland compositor's data-control protocol, served by a helper of ours
    X11,         // an X display (XWayland included), served by a helper of ours through Qt
    WlCopy,      // wl-copy, which spools the batch to /tmp: the last resort
};

DisplayEnvironment SystemDisplayEnvironment();

// The Qt platform the window is to use ("xcb", "wayland", or the one QT_QPA_PLATFORM
// names), with the display it names checked by connecting to it. Throws UsageError
// naming the display and the reason, or what is missing, when none can be used.
QString ChooseWindowPlatform(const DisplayEnvironment& environment = SystemDisplayEnvironment());

// The clipboard's route: on Wayland the data-control protocol when the compositor
// offers it, else X11 when an X display (XWayland) answers, else wl-copy when
// installed; elsewhere X11. No Qt platform is started to decide. Throws UsageError
// as ChooseWindowPlatform does.
ClipboardRoute
ChooseClipboardRoute(const DisplayEnvironment& environment = SystemDisplayEnvironment());
