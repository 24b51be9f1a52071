#include "clipboard/qt/X11ClipboardHelper.h"

#include "clipboard/ClipboardHelper.h"
#include "clipboard/SecretMimeData.h"
#include "parameters/PasswordParameters.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>
#include <cstdlib>

#if BRINDLE_HAS_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif
#include <memory>

namespace {

// How often a helper checks that it still owns the clipboard, besides being told.
constexpr int kOwnershipCheckMs = 1000;

// The time of a clearing, within the Settings dialog's limits whatever a file held.
int ClearingMilliseconds(int seconds) {
    constexpr int kMillisecondsPerSecond = 1000;
    return kClipboardClearSecondsRange.Clamp(seconds) * kMillisecondsPerSecond;
}

#ifdef Q_OS_UNIX
// Asks the X server who owns the clipboard. Qt's own answer is what it last heard,
// and a notice of the loss can be dropped when two owners' timestamps cross; then
// several helpers would each go on serving forever. True when not on X11.
bool ServerSaysWeOwnTheClipboard() {
#if BRINDLE_HAS_XCB
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return true;
    }
    constexpr char kClipboard[] = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof kClipboard - 1, kClipboard), nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &free);
    if (!owner || owner->owner == XCB_NONE) {
        return false;
    }
    // Every window this connection creates carries the connection's resource base.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
#else
    return true;
#endif
}

#endif

} // namespace

int ServeClipboard() {
    HelperInput input;
    if (!input.Read()) {
        return 1;
    }
    // Taking the clipboard is bounded: a helper that cannot (no memory, a server that
    // does not answer) ends by itself, the batch wiped, and never spins.
    BoundHelperStart(&input);
    const int clearAfterSeconds = input.ClearAfterSeconds();
    const QString text = QString::fromUtf8(input.Text());
    input.Wipe();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto quitUnlessOwner = [clipboard] {
        if (!clipboard->ownsClipboard() || !ServerSaysWeOwnTheClipboard()) {
            QCoreApplication::quit();
        }
    };
    // Listening before taking the clipboard: a loss in between is still heard.
    QObject::connect(clipboard, &QClipboard::dataChanged, qApp, quitUnlessOwner);
    clipboard->setMimeData(SecretMimeData(text).release(), QClipboard::Clipboard);
    // A loss that no notice reports (a race between two owners) ends the helper too:
    // of all the helpers of a display, only the clipboard's owner stays.
    QTimer ownership;
    QObject::connect(&ownership, &QTimer::timeout, qApp, quitUnlessOwner);
    ownership.start(kOwnershipCheckMs);
    // When the time is up, a clipboard that still holds the batch is cleared, and the
    // helper's work is done; one that another program took is already left alone.
    QTimer clearing;
    clearing.setSingleShot(true);
    QObject::connect(&clearing, &QTimer::timeout, qApp, [clipboard] {
        if (clipboard->ownsClipboard() && ServerSaysWeOwnTheClipboard()) {
            clipboard->clear();
        }
        QCoreApplication::quit();
    });
    if (clearAfterSeconds > 0) {
        clearing.start(ClearingMilliseconds(clearAfterSeconds));
    }
    if (!clipboard->ownsClipboard()) {
        return 1;
    }
    CancelHelperBound();
    ReportHelperReady();
    return QCoreApplication::exec();
}
