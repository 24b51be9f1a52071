#pragma once
// The clipboard of a Wayland session. A Wayland client may offer the clipboard only
// while it lives, so the batch is handed to Debian's wl-copy (package wl-clipboard),
// which keeps serving it after the run has ended. wl-copy offers one type: the text;
// it has no way to offer the password manager hint alongside.

#include <QString>

// Whether wl-copy is on the PATH.
bool WlCopyAvailable();

// Hands the text to wl-copy through its standard input (never its command line).
// After clearAfterSeconds (0: never) a detached process clears the clipboard if it
// still holds the text. Throws UserError with wl-copy's own message when it fails.
void PublishWithWlCopy(const QString& text, int clearAfterSeconds);
