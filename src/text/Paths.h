#pragma once
// Folder names as the program joins them: "/" and "\" both count as separators,
// and the separator the program adds is the native one.

#include <QString>

// Whether the text ends with "/" or "\".
bool EndsWithSeparator(const QString& path);
// The text with a native separator added unless it already ends with one.
QString IncludeTrailingSeparator(const QString& path);
