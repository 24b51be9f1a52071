/*
 * Runs the choice of a window's platform and of the clipboard's route against made-up
 * surroundings, one table row at a time. A row lists the variables that are set and, in a single
 * list of texts, what answers; the test wraps both in the callbacks of a DisplayEnvironment, so
 * these answer from the row and not from the machine. Chosen then calls the chooser for the row's
 * use and turns its answer into a text, which lets one expectation serve both. A row expects
 * either that text or the start of a UsageError's message.
 */
#include "clipboard/DisplayCheck.h"

#include "command/ExitStatus.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Selects which chooser a row runs. The same surroundings can give different answers for the two:
// with Wayland and X both reachable and no data-control, the window gets "wayland" and the
// clipboard "xcb".
enum class DisplayUse { Window, Clipboard };

// The window's platform, or the clipboard's route by the name its helper goes by.
QString Chosen(DisplayUse use, const DisplayEnvironment& environment) {
    // The window's answer is a platform name already, so it goes back as it is, "offscreen"
    // included.
    if (use == DisplayUse::Window) {
        return ChooseWindowPlatform(environment);
    }
    // There is no default label, so a compiler that warns of unhandled enumerators can point here
    // when a route is added.
    switch (ChooseClipboardRoute(environment)) {
    case ClipboardRoute::DataControl:
        return QStringLiteral("data-control");
    case ClipboardRoute::X11:
        // The same text as the window's X platform, so rows of either use expect "xcb" for X.
        return QStringLiteral("xcb");
    case ClipboardRoute::WlCopy:
        return QStringLiteral("wl-copy");
    }
    // Reached only by a value outside the cases above. No row expects an empty platform, so the
    // expectation would fail and show it.
    return {};
}

// One row of the table. Exactly one of platform and error is set in each row; the test looks at
// platform alone to decide which to check, so a refusal must leave it nullptr.
struct DisplayCase {
    // Ends the test's name, so it has to be unique in the table and made of letters, digits and
    // underscores.
    const char* name;
    // A variable that is not listed reads as a null text, which is how a row leaves it unset.
    QMap<QString, QString> variables;
    // The sockets and host:port pairs that answer, the programs there, the Wayland
    // sockets that offer data-control ("data-control:SOCKET") and those of another
    // user ("foreign:SOCKET").
    QStringList reachable;
    DisplayUse use;
    const char* platform; // nullptr: refused
    // Only the beginning is compared, so a row can stop at "to generate without one" and leave the
    // advice after it open.
    const char* error;    // the start of the refusal's message
};

// GoogleTest finds this by the argument's type, which is why it shares the namespace of
// DisplayCase. Without it a failure would show the row as raw bytes.
void PrintTo(const DisplayCase& value, std::ostream* out) {
    *out << value.name;
}

class DisplayCheckTest : public testing::TestWithParam<DisplayCase> {};

// The callbacks capture the row by reference; it outlives them, as GoogleTest keeps the parameter
// for the whole test.
TEST_P(DisplayCheckTest, ChoosesAReachablePlatformOrSaysWhyNot) {
    const DisplayCase& c = GetParam();
    DisplayEnvironment environment;
    environment.Variable = [&c](const QString& name) { return c.variables.value(name); };
    // A negative port marks target as a socket path, looked up unchanged; otherwise host and port
    // are joined, as in "remote:6010". An empty answer means connected, and other text is the
    // reason for the failure, which the refusal repeats: see "Connection refused" in the row
    // X11SetButGone.
    environment.Connect = [&c](const QString& target, int port) {
        const QString key = port < 0 ? target : target + QLatin1Char(':') + QString::number(port);
        return c.reachable.contains(key) ? QString() : QStringLiteral("Connection refused");
    };
    // Programs share the list with the sockets: a row installs wl-copy by listing "wl-copy".
    environment.ProgramAvailable = [&c](const QString& program) {
        return c.reachable.contains(program);
    };
    // Here too an empty answer is the good one. The rows with a foreign socket list the plain path
    // as reachable as well, so the refusal has to come from the owner and not from a failed
    // connection.
    environment.ForeignSocket = [&c](const QString& socket) {
        return c.reachable.contains(QStringLiteral("foreign:") + socket)
                   ? QStringLiteral("the socket belongs to another user")
                   : QString();
    };
    // Asked apart from Connect, so a row can have a compositor that answers yet offers no
    // data-control; the clipboard then has to look for another route.
    environment.DataControlOffered = [&c](const QString& socket) {
        return c.reachable.contains(QStringLiteral("data-control:") + socket);
    };
    // A UsageError thrown in this branch is not caught here; GoogleTest reports it as a failure of
    // the row.
    if (c.platform != nullptr) {
        EXPECT_EQ(Chosen(c.use, environment), QString::fromUtf8(c.platform));
        return;
    }
    try {
        // The answer is dropped, since a refusal has to throw. FAIL on the next line records the
        // failure and leaves the test; an exception of another type passes the handler and fails
        // the row too.
        Chosen(c.use, environment);
        FAIL() << "no refusal";
    } catch (const UsageError& error) {
        EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8(c.error))) << error.what();
    }
}

// These names are the keys of a row's variables and are matched exactly, letter case included: a
// key spelt otherwise would leave the variable unset for the chooser.
const QString kDisplay = QStringLiteral("DISPLAY");
const QString kWayland = QStringLiteral("WAYLAND_DISPLAY");
// Completes a Wayland name that is no absolute path: "wayland-1" with "/run/u" is looked for at
// "/run/u/wayland-1", while "/run/w" is used as it stands.
const QString kRuntime = QStringLiteral("XDG_RUNTIME_DIR");
// A platform set by hand still has to be reachable when it needs a display: "xcb" with a dead ":3"
// is refused, while "offscreen" passes for the window with nothing listed.
const QString kPlatform = QStringLiteral("QT_QPA_PLATFORM");
const QString kSession = QStringLiteral("XDG_SESSION_TYPE");

// The X rows trace how a display name becomes a target: ":5" and "unix:5.0" lead to the socket X5,
// abstract (marked "@") or as a file; "remote:10" leads to port 6000 + 10 = 6010, and
// "tcp/remote:3.1" to 6003, its screen dropped. "remote:3.x" is refused although port 6003
// answers. The clipboard rows on Wayland fix the order data-control, X11, wl-copy, by listing the
// later routes as available beside the one expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheckTest,
    testing::Values(
        DisplayCase{"NothingSet",
                    {},
                    {},
                    DisplayUse::Window,
                    nullptr,
                    "no display is available for the window; to generate without one"},
        DisplayCase{"X11ThroughItsAbstractSocket",
                    {{kDisplay, QStringLiteral(":5")}},
                    {QStringLiteral("@/tmp/.X11-unix/X5")},
                    DisplayUse::Window,
                    "xcb",
                    nullptr},
        DisplayCase{"X11ThroughItsSocketFileWithAScreen",
                    {{kDisplay, QStringLiteral("unix:5.0")}},
                    {QStringLiteral("/tmp/.X11-unix/X5")},
                    DisplayUse::Clipboard,
                    "xcb",
                    nullptr},
        DisplayCase{"X11OnAnotherHost",
                    {{kDisplay, QStringLiteral("remote:10")}},
                    {QStringLiteral("remote:6010")},
                    DisplayUse::Window,
                    "xcb",
                    nullptr},
        DisplayCase{"X11ThroughAProtocolOnAnotherHost",
                    {{kDisplay, QStringLiteral("tcp/remote:3.1")}},
                    {QStringLiteral("remote:6003")},
                    DisplayUse::Window,
                    "xcb",
                    nullptr},
        DisplayCase{"X11NameWithoutADisplayNumber",
                    {{kDisplay, QStringLiteral("remote:3.x")}},
                    {QStringLiteral("remote:6003")},
                    DisplayUse::Window,
                    nullptr,
                    "the display DISPLAY=remote:3.x cannot be reached for the window: it is no X "
                    "display name; to generate without one"},
        DisplayCase{"X11SetButGone",
                    {{kDisplay, QStringLiteral(":99")}},
                    {},
                    DisplayUse::Clipboard,
                    nullptr,
                    "the display DISPLAY=:99 cannot be reached for the clipboard: Connection "
                    "refused; to generate without one"},
        DisplayCase{"WaylandInTheRuntimeFolder",
                    {{kWayland, QStringLiteral("wayland-1")}, {kRuntime, QStringLiteral("/run/u")}},
                    {QStringLiteral("/run/u/wayland-1")},
                    DisplayUse::Window,
                    "wayland",
                    nullptr},
        DisplayCase{"WaylandGoneXStandsIn",
                    {{kWayland, QStringLiteral("wayland-1")},
                     {kRuntime, QStringLiteral("/run/u")},
                     {kDisplay, QStringLiteral(":0")},
                     {kSession, QStringLiteral("wayland")}},
                    {QStringLiteral("@/tmp/.X11-unix/X0")},
                    DisplayUse::Window,
                    "xcb",
                    nullptr},
        DisplayCase{"WaylandSessionWindowPrefersWayland",
                    {{kWayland, QStringLiteral("/run/w")},
                     {kDisplay, QStringLiteral(":0")},
                     {kSession, QStringLiteral("wayland")}},
                    {QStringLiteral("/run/w"), QStringLiteral("@/tmp/.X11-unix/X0")},
                    DisplayUse::Window,
                    "wayland",
                    nullptr},
        DisplayCase{"ClipboardPrefersX11ThroughXWayland",
                    {{kWayland, QStringLiteral("/run/w")},
                     {kDisplay, QStringLiteral(":0")},
                     {kSession, QStringLiteral("wayland")}},
                    {QStringLiteral("/run/w"), QStringLiteral("@/tmp/.X11-unix/X0")},
                    DisplayUse::Clipboard,
                    "xcb",
                    nullptr},
        DisplayCase{"ClipboardOnWaylandWithNothingToKeepItNamesWhatIsMissing",
                    {{kWayland, QStringLiteral("/run/w")}},
                    {QStringLiteral("/run/w")},
                    DisplayUse::Clipboard,
                    nullptr,
                    "the Wayland compositor of WAYLAND_DISPLAY=/run/w offers no clipboard "
                    "protocol for other programs (ext or wlr data-control), no X display reaches "
                    "it through XWayland, and wl-copy is not installed: install the package "
                    "wl-clipboard"},
        DisplayCase{"ClipboardOnWaylandPrefersDataControl",
                    {{kWayland, QStringLiteral("/run/w")}, {kDisplay, QStringLiteral(":0")}},
                    {QStringLiteral("/run/w"), QStringLiteral("data-control:/run/w"),
                     QStringLiteral("@/tmp/.X11-unix/X0"), QStringLiteral("wl-copy")},
                    DisplayUse::Clipboard,
                    "data-control",
                    nullptr},
        DisplayCase{
            "DataControlInTheRuntimeFolder",
            {{kWayland, QStringLiteral("wayland-1")}, {kRuntime, QStringLiteral("/run/u")}},
            {QStringLiteral("/run/u/wayland-1"), QStringLiteral("data-control:/run/u/wayland-1")},
            DisplayUse::Clipboard,
            "data-control",
            nullptr},
        DisplayCase{"ClipboardOnWaylandTakesXWaylandBeforeWlCopy",
                    {{kWayland, QStringLiteral("/run/w")}, {kDisplay, QStringLiteral(":0")}},
                    {QStringLiteral("/run/w"), QStringLiteral("@/tmp/.X11-unix/X0"),
                     QStringLiteral("wl-copy")},
                    DisplayUse::Clipboard,
                    "xcb",
                    nullptr},
        DisplayCase{"ClipboardOnWaylandWithoutXGoesToWlCopy",
                    {{kWayland, QStringLiteral("/run/w")}},
                    {QStringLiteral("/run/w"), QStringLiteral("wl-copy")},
                    DisplayUse::Clipboard,
                    "wl-copy",
                    nullptr},
        DisplayCase{"WaylandSocketOfAnotherUserIsRefused",
                    {{kWayland, QStringLiteral("/run/w")}},
                    {QStringLiteral("/run/w"), QStringLiteral("foreign:/run/w"),
                     QStringLiteral("data-control:/run/w")},
                    DisplayUse::Clipboard,
                    nullptr,
                    "the display WAYLAND_DISPLAY=/run/w cannot be reached for the clipboard: the "
                    "socket belongs to another user; to generate without one"},
        DisplayCase{"WindowRefusesAWaylandSocketOfAnotherUser",
                    {{kWayland, QStringLiteral("/run/w")}},
                    {QStringLiteral("/run/w"), QStringLiteral("foreign:/run/w")},
                    DisplayUse::Window,
                    nullptr,
                    "the display WAYLAND_DISPLAY=/run/w cannot be reached for the window: the "
                    "socket belongs to another user"},
        DisplayCase{"WlCopyNeedsAReachableWaylandDisplay",
                    {{kWayland, QStringLiteral("/run/gone")}, {kDisplay, QStringLiteral(":0")}},
                    {QStringLiteral("@/tmp/.X11-unix/X0"), QStringLiteral("wl-copy")},
                    DisplayUse::Clipboard,
                    "xcb",
                    nullptr},
        DisplayCase{"OffscreenWindowNeedsNoDisplay",
                    {{kPlatform, QStringLiteral("offscreen")}},
                    {},
                    DisplayUse::Window,
                    "offscreen",
                    nullptr},
        DisplayCase{"OffscreenClipboardIsRefused",
                    {{kPlatform, QStringLiteral("offscreen")}},
                    {},
                    DisplayUse::Clipboard,
                    nullptr,
                    "the clipboard of the \"offscreen\" platform does not keep the passwords"},
        DisplayCase{"ChosenPlatformIsCheckedToo",
                    {{kPlatform, QStringLiteral("xcb")}, {kDisplay, QStringLiteral(":3")}},
                    {},
                    DisplayUse::Window,
                    nullptr,
                    "the display DISPLAY=:3 cannot be reached for the window"},
        DisplayCase{"NoX11DisplayName",
                    {{kDisplay, QStringLiteral("nonsense")}},
                    {},
                    DisplayUse::Window,
                    nullptr,
                    "the display DISPLAY=nonsense cannot be reached for the window: it is no X "
                    "display name"}),
    [](const testing::TestParamInfo<DisplayCase>& display) {
        // GoogleTest appends this to the suite's name; a duplicate or a character it does not
        // allow stops the program before the tests run.
        return std::string(display.param.name);
    });

} // namespace
