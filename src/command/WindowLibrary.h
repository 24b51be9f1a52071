#pragma once
// The window library, libbrindle_ui.so beside the executable: Qt Widgets and Gui
// with everything that needs a display (the windows, the clipboard). The executable
// loads it only for a run that needs one, so a command run starts with Qt Core alone.

#include "command/ExitStatus.h"

#include <QString>

class QCoreApplication;

// What the window library offers the executable, as one table of entry points.
struct WindowLibraryEntryPoints {
    // The GUI application object; argc must outlive it.
    QCoreApplication* (*CreateApplication)(int& argc, char** argv);
    // Shows the main window and runs the event loop until the window closes.
    int (*RunMainWindow)();
    // Puts a batch on the clipboard, cleared after the given seconds if it still holds
    // the batch then (0: never); throws UserError when it cannot.
    void (*PublishToClipboard)(const QString& text, int clearAfterSeconds);
    // The detached helper that keeps serving a batch on X11 after the run has ended.
    int (*ServeClipboard)();
};

// The C symbol through which the library hands out its table.
inline constexpr char kWindowLibraryEntrySymbol[] = "BrindleWindowLibraryEntryPoints";
using WindowLibraryEntryFunction = const WindowLibraryEntryPoints* (*)();

// The library file cannot be loaded or is not ours; the message names the file.
class WindowLibraryError : public UsageError {
public:
    using UsageError::UsageError;
};

// The folder of the running executable with symbolic links resolved, so that a
// link such as /usr/bin/brindle finds the libraries beside the real file.
QString ExecutableFolder();

// Loads the library from the folder once; throws WindowLibraryError.
const WindowLibraryEntryPoints& LoadWindowLibrary(const QString& folder);
