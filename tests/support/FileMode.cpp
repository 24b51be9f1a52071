/*
 * Reads the mode through stat, which follows symbolic links, and throws when that fails.
 */
#include "FileMode.h"

#include <QFile>
#include <stdexcept>
#include <sys/stat.h>

unsigned PosixMode(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        throw std::runtime_error("cannot stat " + path.toStdString());
    }
    // Drops the file type: 0100600 becomes 0600.
    return status.st_mode & 07777u;
}
