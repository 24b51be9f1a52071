/*
 * Describes the Wayland clipboard library in one constant and hands it, with the folder, to the
 * shared LoadEntryPoints template, typed by this library's table.
 */
#include "libraries/WaylandLibrary.h"

const WaylandLibraryEntryPoints& LoadWaylandLibrary(const QString& folder) {
    static constexpr RuntimeLibraryName kName{.Name = "brindle_wayland",
                                              .EntrySymbol = kWaylandLibraryEntrySymbol,
                                              .Role = "Wayland clipboard library",
                                              .NotNeededBy = "clipboard"};
    return LoadEntryPoints<WaylandLibraryEntryPoints>(folder, kName);
}
