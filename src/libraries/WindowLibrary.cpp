/*
 * Passes the window library's description and folder to LoadEntryPoints; the description has
 * static storage, so references to it stay valid after the return.
 */
#include "libraries/WindowLibrary.h"

const WindowLibraryEntryPoints& LoadWindowLibrary(const QString& folder) {
    static constexpr RuntimeLibraryName kName{.Name = "brindle_ui",
                                              .EntrySymbol = kWindowLibraryEntrySymbol,
                                              .Role = "window library",
                                              .NotNeededBy = "window"};
    return LoadEntryPoints<WindowLibraryEntryPoints>(folder, kName);
}
