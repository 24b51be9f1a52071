#include "command/WindowLibrary.h"

#include <QLibrary>

const WindowLibraryEntryPoints& LoadWindowLibrary(const QString& folder) {
    static constexpr RuntimeLibraryName kName{.Name = "brindle_ui",
                                              .EntrySymbol = kWindowLibraryEntrySymbol,
                                              .Role = "window library",
                                              .NotNeededBy = "window"};
    static QLibrary library;
    // Loaded once; a load that failed is tried again on the next call.
    static const WindowLibraryEntryPoints& entryPoints =
        LoadEntryPoints<WindowLibraryEntryPoints>(library, folder, kName);
    return entryPoints;
}
