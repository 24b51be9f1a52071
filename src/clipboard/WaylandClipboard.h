#pragma once
// The clipboard of a Wayland session. A Wayland client may offer the clipboard only
// while it lives, so the batch is served by a helper run of this program through the
// clipboard managers' protocol (DataControlClipboard.h) straight from its memory;
// where the compositor lacks that protocol, Debian's wl-copy (package wl-clipboard)
// serves it instead, spooling it to a file under /tmp while it does. Here: the
// compositor's socket, and the wl-copy route.

#include <QString>

// The compositor's socket: WAYLAND_DISPLAY as a path, or in XDG_RUNTIME_DIR; empty
// when it cannot be named.
QString WaylandSocketPath(const QString& display, const QString& runtimeFolder);

// Why a compositor's socket must not be used, or "" when it is a socket of the user
// running: a socket of another user's could hand the batch to that user.
QString ForeignSocketReason(const QString& socketPath);

// Hands the text to wl-copy through its standard input (never its command line), with
// a warning that wl-copy keeps it in a file while it serves. After clearAfterSeconds
// (0: never) a helper clears the clipboard if it still holds the text. Throws
// UserError with wl-copy's own message when it fails.
void PublishWithWlCopy(const QString& text, int clearAfterSeconds);

// The helper run that watches a batch left with wl-copy: ends early, wiping the text,
// once the clipboard holds anything else, and clears it when the time is up.
int WatchWlCopyClipboard();
