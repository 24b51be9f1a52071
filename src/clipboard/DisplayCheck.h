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
    // Why a Wayland socket must not be used (another user's), or "" when it may.
    std::function<QString(const QString& socketPath)> ForeignSocket;
    // Whether the compositor at the socket offers a data-control manager and a seat.
    std::function<bool(const QString& socketPath)> DataControlOffered;
};

// The clipboard's routes besides Qt's "xcb", which ChooseDisplayPlatform answers for
// the clipboard: the Wayland compositor's data-control protocol served by a helper of
// our own, or wl-copy. No Qt platform is needed for either.
inline const QString kDataControl = QStringLiteral("data-control");
inline const QString kWlCopy = QStringLiteral("wl-copy");
DisplayEnvironment SystemDisplayEnvironment();

// The Qt platform the window is to use ("xcb", "wayland", or the one QT_QPA_PLATFORM
// names), with the display it names checked by connecting to it. For the clipboard,
// its route: on Wayland kDataControl when the compositor offers it, else "xcb" when an
// X display (XWayland) answers, else kWlCopy when installed; elsewhere "xcb". Throws
// UsageError naming the display and the reason, or what is missing, when none can be
// used.
QString ChooseDisplayPlatform(DisplayUse use,
                              const DisplayEnvironment& environment = SystemDisplayEnvironment());
