#pragma once
// Where the save dialog starts on its first use in a run: the program's folder, as
// the program always did, unless that folder cannot be written (an installed
// program's folder belongs to root); then the user's documents folder, or the home
// folder when there is none.

#include <QString>

QString SaveStartFolder(const QString& programFolder, const QString& documentsFolder);
