#pragma once
// The Wayland clipboard library, libbrindle_wayland.so beside the executable: the
// clipboard managers' protocol spoken through libwayland-client. The executable loads
// it only for a --clipboard run in a Wayland session and for its helper.

#include "libraries/RuntimeLibrary.h"

// What the Wayland clipboard library offers the executable, as one table of entry points.
struct WaylandLibraryEntryPoints {
    // Whether the compositor at the socket offers a data-control manager and a seat.
    bool (*DataControlOffered)(const QString& socketPath);
    // The helper run that serves a batch from memory; the process's exit status.
    int (*ServeDataControlClipboard)();
};

// The C symbol through which the library hands out its table.
inline constexpr char kWaylandLibraryEntrySymbol[] = "BrindleWaylandLibraryEntryPoints";

// Loads the library from the folder once; throws RuntimeLibraryError.
const WaylandLibraryEntryPoints& LoadWaylandLibrary(const QString& folder);
