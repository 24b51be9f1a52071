/*
 * Builds both folder names from the executable's location, so that a file name can be appended
 * directly.
 */
#include "uStorageLocations.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString WithTrailingSeparator(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    // A root folder such as / already ends with a separator.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

} // namespace

QString GetApplicationFolder() {
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString GetStorageFolder() {
    return GetApplicationFolder();
}
