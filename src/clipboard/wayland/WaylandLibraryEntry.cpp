// The Wayland clipboard library's entry points, the only symbol the executable looks
// up in it.

#include "clipboard/wayland/DataControlClipboard.h"
#include "libraries/WaylandLibrary.h"

#include <QtGlobal>

namespace {

constexpr WaylandLibraryEntryPoints kEntryPoints{
    .DataControlOffered = DataControlOffered,
    .ServeDataControlClipboard = ServeDataControlClipboard,
};

} // namespace

extern "C" Q_DECL_EXPORT const WaylandLibraryEntryPoints* BrindleWaylandLibraryEntryPoints() {
    return &kEntryPoints;
}
