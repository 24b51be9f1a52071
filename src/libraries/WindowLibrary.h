#pragma once
// The window library, libbrindle_ui.so beside the executable: Qt Widgets and Gui
// with everything that needs a display (the windows, the X11 clipboard helper). The executable
// loads it only for a run that needs one.

#include "libraries/RuntimeLibrary.h"

class QCoreApplication;

// What the window library offers the executable, as one table of entry points.
struct WindowLibraryEntryPoints {
    // The GUI application object; argc must outlive it.
    QCoreApplication* (*CreateApplication)(int& argc, char** argv);
    // Shows the main window and runs the event loop until the window closes.
    int (*RunMainWindow)();
    // The detached helper that keeps serving a batch on X11 after the run has ended.
    int (*ServeClipboard)();
};

// The C symbol through which the library hands out its table.
inline constexpr char kWindowLibraryEntrySymbol[] = "BrindleWindowLibraryEntryPoints";

// Loads the library from the folder once; throws RuntimeLibraryError.
const WindowLibraryEntryPoints& LoadWindowLibrary(const QString& folder);
