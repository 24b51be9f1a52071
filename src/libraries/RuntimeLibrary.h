#pragma once
// The program's own libraries loaded at run time from beside the executable, each
// only for a run that needs it: the window library (Qt Widgets and Gui) and the
// Wayland clipboard library (libwayland-client), so that a command run starts with Qt
// Core alone.

#include "command/ExitStatus.h"

#include <QLibrary>
#include <QString>

// A library file that cannot be loaded or is not ours; the message names the file.
class RuntimeLibraryError : public UsageError {
public:
    using UsageError::UsageError;
};

// One of the libraries, as its messages name it.
struct RuntimeLibraryName {
    const char* Name;        // the file's name without "lib" and ".so": "brindle_ui"
    const char* EntrySymbol; // the C symbol through which it hands out its entry points
    const char* Role;        // "window library"
    const char* NotNeededBy; // what --file and --stdout need none of: "window"
};

// The folder of the running executable with symbolic links resolved, so that a
// link such as /usr/bin/brindle finds the libraries beside the real file.
QString ExecutableFolder();

// Loads the library from the folder into library, after checking its file, and
// returns its entry function; throws RuntimeLibraryError.
QFunctionPointer LoadRuntimeLibrary(QLibrary& library, const QString& folder,
                                    const RuntimeLibraryName& name);

// The error for a library that loaded but whose entry answered nothing.
RuntimeLibraryError NoEntryPoint(const QLibrary& library, const RuntimeLibraryName& name);

// The table of entry points the library's entry function hands out, loaded on the
// first call for each kind of table; a load that failed is tried again on the next.
template <typename EntryPoints>
const EntryPoints& LoadEntryPoints(const QString& folder, const RuntimeLibraryName& name) {
    static QLibrary library;
    static const EntryPoints& entryPoints = [&]() -> const EntryPoints& {
        using EntryFunction = const EntryPoints* (*)();
        const auto entry =
            reinterpret_cast<EntryFunction>(LoadRuntimeLibrary(library, folder, name));
        if (const EntryPoints* loaded = entry()) {
            return *loaded;
        }
        throw NoEntryPoint(library, name);
    }();
    return entryPoints;
}
