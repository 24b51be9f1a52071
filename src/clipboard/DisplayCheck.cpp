/*
 * Decides which display or clipboard route a run can use by connecting to the displays its
 * environment names. Both choices work only through the functions of a DisplayEnvironment, which
 * SystemDisplayEnvironment fills with the real lookups and connections. ReachX11 and ReachWayland
 * turn a display's name into a socket or host and return an empty text for success, otherwise a
 * reason. The first failure is kept while further displays are tried, and ends up in the
 * UsageError when none answers. On macOS and outside Unix the answers are fixed and nothing is
 * probed.
 */
#include "clipboard/DisplayCheck.h"

#include "clipboard/WaylandClipboard.h"
#include "command/ExitStatus.h"
#include "files/Descriptors.h"
#include "files/SystemError.h"
#include "libraries/WaylandLibrary.h"

#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// An X server's TCP port is this plus the display number: host:1 is reached at 6001.
constexpr int kX11BasePort = 6000;

// An X display name, [protocol/][host]:number[.screen], as the host and the number.
struct X11DisplayName {
    // Empty for a local display such as ":0".
    QString Host;
    QString Number;
};

// Only ASCII digits count, and an empty text fails, which is what refuses ":" and ":0." below.
bool AllDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
}

// Read by hand: a regular expression would cost the window's start-up a third of a
// millisecond to compile.
std::optional<X11DisplayName> ParseX11Display(QStringView display) {
    const qsizetype colon = display.indexOf(QLatin1Char(':'));
    // Exactly one colon is accepted, so a name like "::1:0" is refused rather than split at a
    // guess.
    if (colon < 0 || display.indexOf(QLatin1Char(':'), colon + 1) >= 0) {
        return std::nullopt;
    }
    const QStringView place = display.first(colon);
    const QStringView numbers = display.sliced(colon + 1);
    const qsizetype dot = numbers.indexOf(QLatin1Char('.'));
    const QStringView number = dot < 0 ? numbers : numbers.first(dot);
    if (!AllDigits(number) || (dot >= 0 && !AllDigits(numbers.sliced(dot + 1)))) {
        return std::nullopt;
    }
    // "tcp/host:1.0" gives the host "host" and the number "1"; the screen is checked but not kept.
    // Without a slash lastIndexOf is -1, so the slice starts at 0 and keeps the whole place.
    return X11DisplayName{place.sliced(place.lastIndexOf(QLatin1Char('/')) + 1).toString(),
                          number.toString()};
}

// "" when the X display answers, otherwise why not.
QString ReachX11(const QString& display, const DisplayEnvironment& environment) {
    const std::optional<X11DisplayName> name = ParseX11Display(display);
    if (!name) {
        return QStringLiteral("it is no X display name");
    }
    if (name->Host.isEmpty() || name->Host == QLatin1String("unix")) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + name->Number;
        // A local server may listen on the abstract name, the file or both. For ":0" this tries
        // "@/tmp/.X11-unix/X0" first, then the same path as a file, and only the second failure is
        // reported.
        const QString abstractReason = environment.Connect(QLatin1Char('@') + socket, -1);
        if (abstractReason.isEmpty()) {
            return {};
        }
        return environment.Connect(socket, -1);
    }
    return environment.Connect(name->Host, kX11BasePort + name->Number.toInt());
}

// A display that starts with a slash is the path itself; "wayland-0" is looked up under
// XDG_RUNTIME_DIR.
QString WaylandSocketOf(const QString& display, const DisplayEnvironment& environment) {
    return WaylandSocketPath(display, environment.Variable(QStringLiteral("XDG_RUNTIME_DIR")));
}

QString ReachWayland(const QString& display, const DisplayEnvironment& environment) {
    const QString socket = WaylandSocketOf(display, environment);
    if (socket.isEmpty()) {
        return QStringLiteral("XDG_RUNTIME_DIR is not set");
    }
    // Another user's compositor would be handed what this run shows or copies.
    if (environment.ForeignSocket) {
        // Asked before connecting, so a refused socket is not contacted. An environment may leave
        // the function unset, which skips the check; calling it unset would throw.
        if (const QString reason = environment.ForeignSocket(socket); !reason.isEmpty()) {
            return reason;
        }
    }
    return environment.Connect(socket, -1);
}

const QString kWithoutDisplay =
    QStringLiteral("; to generate without one, use --file NAME or --stdout.");

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The batch must outlive the run, which only a helper of ours (data-control, X11) or
// wl-copy can give it.
ClipboardRoute RouteOnThisDesktop(const DisplayEnvironment& environment) {
    const QString xcb = QStringLiteral("xcb");
    const QString wayland = QStringLiteral("wayland");
    // Qt allows options after a colon, so "xcb:option" counts as "xcb".
    const QString chosen =
        environment.Variable(QStringLiteral("QT_QPA_PLATFORM")).section(QLatin1Char(':'), 0, 0);
    if (!chosen.isEmpty() && chosen != xcb && chosen != wayland) {
        throw UsageError(
            QStringLiteral("the clipboard of the \"%1\" platform does not keep the passwords "
                           "after this run has ended; use an X11 display, or --file NAME or "
                           "--stdout.")
                .arg(chosen));
    }
    const QString waylandDisplay = environment.Variable(QStringLiteral("WAYLAND_DISPLAY"));
    const QString x11Display = environment.Variable(QStringLiteral("DISPLAY"));
    // With the platform set to wayland, DISPLAY is ignored altogether, even as a way around a
    // missing data-control.
    const bool x11Allowed = !x11Display.isEmpty() && chosen != wayland;
    QString firstFailure;
    // Wayland goes first whenever its variable is set and xcb is not demanded; the session type
    // plays no part here, unlike in ChooseWindowPlatform.
    if (!waylandDisplay.isEmpty() && chosen != xcb) {
        const QString reason = ReachWayland(waylandDisplay, environment);
        if (reason.isEmpty()) {
            // Asked only of a compositor that has just passed the owner check and accepted a
            // connection.
            if (environment.DataControlOffered(WaylandSocketOf(waylandDisplay, environment))) {
                return ClipboardRoute::DataControl;
            }
            // GNOME has no data-control, and carries X11 selections to Wayland clients.
            if (x11Allowed && ReachX11(x11Display, environment).isEmpty()) {
                return ClipboardRoute::X11;
            }
            if (environment.ProgramAvailable(QStringLiteral("wl-copy"))) {
                return ClipboardRoute::WlCopy;
            }
            // There is no point in falling through to the X11 branch below: that display was
            // either tried just above or not allowed.
            throw UsageError(
                QStringLiteral("the Wayland compositor of WAYLAND_DISPLAY=%1 offers no clipboard "
                               "protocol for other programs (ext or wlr data-control), no X "
                               "display reaches it through XWayland, and wl-copy is not "
                               "installed: install the package wl-clipboard, or use --file NAME "
                               "or --stdout.")
                    .arg(waylandDisplay));
        }
        // Not thrown yet, since an X display may still answer.
        firstFailure = QStringLiteral("the display WAYLAND_DISPLAY=%1 cannot be reached for the "
                                      "clipboard: %2")
                           .arg(waylandDisplay, reason);
    }
    if (x11Allowed) {
        const QString reason = ReachX11(x11Display, environment);
        if (reason.isEmpty()) {
            return ClipboardRoute::X11;
        }
        // When both displays fail, the Wayland reason stands, as that was the first choice.
        if (firstFailure.isEmpty()) {
            firstFailure =
                QStringLiteral("the display DISPLAY=%1 cannot be reached for the clipboard: %2")
                    .arg(x11Display, reason);
        }
    }
    // Still empty means that nothing was probed, for instance when wayland is demanded but only
    // DISPLAY is set.
    if (firstFailure.isEmpty()) {
        throw UsageError(QStringLiteral("no display is available for the clipboard") +
                         kWithoutDisplay);
    }
    throw UsageError(firstFailure + kWithoutDisplay);
}
#endif

#ifdef Q_OS_UNIX
QString ConnectLocal(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    // The comparison keeps one byte for the ending zero, which the zeroed address already holds.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return QStringLiteral("the socket's name is too long");
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // The kernel takes an abstract name by its length, zeros included, so a counted terminator
    // would make it another name. "@ab" counts 3 bytes after the offset, while the file path "/ab"
    // counts 4 with its zero.
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (path.startsWith('@')) {
        address.sun_path[0] = '\0'; // Linux's abstract name space
    } else {
        ++length;
    }
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0 ||
        connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        return SystemErrorText();
    }
    return {};
}

// Tries the host's addresses in the resolver's order, IPv4 and IPv6 alike as no family is asked
// for, until one accepts. If none does, the reason is that of the last one tried.
QString ConnectTcp(const QString& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (const int error =
            getaddrinfo(host.toLocal8Bit().constData(), service.constData(), &hints, &found);
        error != 0) {
        // getaddrinfo has error codes of its own, which the system's error texts do not cover.
        return QString::fromLocal8Bit(gai_strerror(error));
    }
    QString reason = QStringLiteral("no address");
    for (const addrinfo* candidate = found; candidate != nullptr; candidate = candidate->ai_next) {
        // Non-blocking, so that connect returns at once with EINPROGRESS and poll sets the time
        // limit.
        const Descriptor socket(::socket(candidate->ai_family,
                                         candidate->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                         candidate->ai_protocol));
        if (socket.Get() < 0) {
            reason = SystemErrorText();
            continue;
        }
        if (connect(socket.Get(), candidate->ai_addr, candidate->ai_addrlen) == 0) {
            reason.clear();
            break;
        }
        if (errno != EINPROGRESS) {
            reason = SystemErrorText();
            continue;
        }
        // A few seconds at most: a command line must never hang on a dead host.
        pollfd wait{socket.Get(), POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // A refused connection also makes the socket writable, so SO_ERROR tells the outcome. On a
        // timeout error stays 0 and the reason is "no answer". The 3000 ms hold for each address:
        // two silent ones take six seconds.
        if (poll(&wait, 1, 3000) == 1 &&
            getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
            reason.clear();
            break;
        }
        reason = error != 0 ? SystemErrorText(error) : QStringLiteral("no answer");
    }
    // Success and failure both leave the loop to here, so the list is freed once on either way.
    freeaddrinfo(found);
    return reason;
}
#endif

} // namespace

DisplayEnvironment SystemDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.Variable = [](const QString& name) {
        // An unset variable and an empty one both count as empty for the checks above and below.
        return qEnvironmentVariable(name.toLocal8Bit().constData());
    };
    environment.Connect = [](const QString& hostOrSocket, int port) -> QString {
#ifdef Q_OS_UNIX
        return port < 0 ? ConnectLocal(hostOrSocket) : ConnectTcp(hostOrSocket, port);
#else
        Q_UNUSED(hostOrSocket);
        Q_UNUSED(port);
        return {};
#endif
    };
    environment.ProgramAvailable = [](const QString& program) {
        return !QStandardPaths::findExecutable(program).isEmpty();
    };
    environment.ForeignSocket = ForeignSocketReason;
    environment.DataControlOffered = [](const QString& socketPath) {
        // Loaded inside the call, so a run that never asks this question does not load the library
        // here.
        return LoadWaylandLibrary(ExecutableFolder()).DataControlOffered(socketPath);
    };
    return environment;
}

ClipboardRoute ChooseClipboardRoute(const DisplayEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return RouteOnThisDesktop(environment);
#else
    Q_UNUSED(environment);
    return ClipboardRoute::X11;
#endif
}

// Lists the candidates in order of preference, then takes the first that can be reached.
QString ChooseWindowPlatform(const DisplayEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    struct Candidate {
        QString Platform;
        QString Variable;
    };
    const QString xcb = QStringLiteral("xcb");
    const QString wayland = QStringLiteral("wayland");
    const auto variableOf = [&](const QString& platform) {
        // Any platform but xcb gets WAYLAND_DISPLAY, even one such as "offscreen", for which the
        // loop below makes no connection.
        return platform == xcb ? QStringLiteral("DISPLAY") : QStringLiteral("WAYLAND_DISPLAY");
    };
    QList<Candidate> candidates;
    const QString chosen =
        environment.Variable(QStringLiteral("QT_QPA_PLATFORM")).section(QLatin1Char(':'), 0, 0);
    if (!chosen.isEmpty()) {
        // The demanded platform is the only candidate, even with its display variable empty; for
        // xcb the probe then fails on the name.
        candidates.append({chosen, variableOf(chosen)});
    } else {
        // The window follows the session's kind.
        const bool waylandFirst =
            environment.Variable(QStringLiteral("XDG_SESSION_TYPE")) == wayland;
        // Any session type other than wayland, a missing one included, puts xcb first. Platforms
        // whose variable is empty are left out.
        for (const QString& platform :
             waylandFirst ? QStringList{wayland, xcb} : QStringList{xcb, wayland}) {
            if (!environment.Variable(variableOf(platform)).isEmpty()) {
                candidates.append({platform, variableOf(platform)});
            }
        }
        if (candidates.isEmpty()) {
            throw UsageError(QStringLiteral("no display is available for the window; to "
                                            "generate without one, use --file NAME or --stdout."));
        }
    }

    QString platform;
    QString firstFailure;
    for (const Candidate& candidate : std::as_const(candidates)) {
        const QString display = environment.Variable(candidate.Variable);
        // Stays empty for a platform that is neither xcb nor wayland, which is thus accepted
        // unprobed.
        QString reason;
        if (candidate.Platform == xcb) {
            reason = ReachX11(display, environment);
        } else if (candidate.Platform == wayland) {
            reason = ReachWayland(display, environment);
        }
        if (reason.isEmpty()) {
            platform = candidate.Platform;
            break;
        }
        if (firstFailure.isEmpty()) {
            firstFailure = QStringLiteral("the display %1=%2 cannot be reached for the window: %3")
                               .arg(candidate.Variable, display, reason);
        }
    }
    // The list holds at least one candidate here, so an empty platform means that firstFailure is
    // filled.
    if (platform.isEmpty()) {
        throw UsageError(firstFailure + kWithoutDisplay);
    }
    return platform;
#else
    Q_UNUSED(environment);
    return {};
#endif
}
