/*
 * Tests for and adds the separator that ends a folder name; an empty path becomes a lone
 * separator.
 */
#include "text/Paths.h"

#include <QDir>

bool EndsWithSeparator(const QString& path) {
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

QString IncludeTrailingSeparator(const QString& path) {
    return EndsWithSeparator(path) ? path : path + QDir::separator();
}
