#pragma once
// The X11 helper of a command run's clipboard: on X11 the clipboard lives only as
// long as its owner, so a detached run of this program keeps serving the batch,
// marked as a secret, after the run that made it has ended.

// The helper run (kServeClipboardSwitch): reads the seconds after which to clear
// the clipboard (a first line) and the text from standard input, takes the clipboard,
// reports readiness on standard output, and serves the text until another program
// takes the clipboard, or until it clears the clipboard when the time is up.
int ServeClipboard();
