#include "command/WaylandLibrary.h"

#include <QLibrary>

const WaylandLibraryEntryPoints& LoadWaylandLibrary(const QString& folder) {
    static constexpr RuntimeLibraryName kName{.Name = "brindle_wayland",
                                              .EntrySymbol = kWaylandLibraryEntrySymbol,
                                              .Role = "Wayland clipboard library",
                                              .NotNeededBy = "clipboard"};
    static QLibrary library;
    // Loaded once; a load that failed is tried again on the next call.
    static const WaylandLibraryEntryPoints& entryPoints =
        LoadEntryPoints<WaylandLibraryEntryPoints>(library, folder, kName);
    return entryPoints;
}
