#pragma once
// The clipboard batch of a command run: plain Unicode text, marked as a secret so
// that clipboard history tools do not keep it, and still there after the run ends.

#include <QString>

// Puts the text on the clipboard. On X11, where the clipboard lives only as long
// as its owner, the text goes through a pipe (never a command line) to a detached
// helper run of this program that serves it until another program takes the
// clipboard. Throws UserError when the clipboard cannot be set.
void PublishToClipboard(const QString& text);

// The helper run (kServeClipboardSwitch): reads the
// text from standard input, takes the clipboard, reports readiness on standard
// output, and serves the text until another program takes the clipboard.
int ServeClipboard();
