#pragma once
// The built program copied into a test's own folder, with the libraries it loads
// from its folder; for whole-program tests (they define BRINDLE_EXECUTABLE).

#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The copied executable's path, or empty when a file could not be copied.
inline QString CopyProgramInto(const TempFolder& folder) {
    const QDir built = QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).dir();
    for (const char* name :
         {"brindle", "libbrindle_core.so", "libbrindle_ui.so", "libbrindle_wayland.so"}) {
        if (!QFile::copy(built.filePath(QLatin1String(name)),
                         folder.FilePath(QLatin1String(name)))) {
            return {};
        }
    }
    return folder.FilePath(QStringLiteral("brindle"));
}
