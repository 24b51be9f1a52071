/*
 * Checks only the program's folder for being a writable directory; a documents folder that is
 * given is returned unchecked.
 */
#include "ui/platform/SaveStartFolder.h"

#include <QDir>
#include <QFileInfo>

QString SaveStartFolder(const QString& programFolder, const QString& documentsFolder) {
    const QFileInfo program(programFolder);
    if (!programFolder.isEmpty() && program.isDir() && program.isWritable()) {
        return programFolder;
    }
    return documentsFolder.isEmpty() ? QDir::homePath() : documentsFolder;
}
