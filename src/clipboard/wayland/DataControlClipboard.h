#pragma once
// The Wayland clipboard served from memory: a helper run of this program speaks the
// clipboard managers' protocol, ext_data_control_manager_v1 or its older wlroots
// twin zwlr_data_control_manager_v1 (they differ only in their names), offering the
// text and the password manager hint, and writes the text on each request.

#include <QString>

// Whether the compositor at the socket offers a data-control manager and a seat.
bool DataControlOffered(const QString& socketPath);

// The helper run of the data-control route: reads the seconds and the text, takes the
// clipboard, answers ready, serves the text from memory on each request until another
// client takes the clipboard or the time is up (then it clears the clipboard it still
// owns), and wipes the text. The process's exit status.
int ServeDataControlClipboard();
