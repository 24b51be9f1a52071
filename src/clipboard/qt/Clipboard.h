#pragma once
// The clipboard batch of a command run: plain Unicode text, marked as a secret so
// that clipboard history tools do not keep it, and still there after the run ends.

#include <QString>

// Puts the text on the clipboard. On X11, where the clipboard lives only as long
// as its owner, the text goes through a pipe (never a command line) to a detached
// helper run of this program that serves it until another program takes the
// clipboard. After clearAfterSeconds (0: never) the clipboard is cleared if it still
// holds the text: on X11 by the helper, which then ends; elsewhere the run waits for
// it. Throws UserError when the clipboard cannot be set.
void PublishToClipboard(const QString& text, int clearAfterSeconds);

// The helper run (kServeClipboardSwitch): reads the seconds after which to clear
// the clipboard (a first line) and the text from standard input, takes the clipboard,
// reports readiness on standard output, and serves the text until another program
// takes the clipboard, or until it clears the clipboard when the time is up.
int ServeClipboard();
