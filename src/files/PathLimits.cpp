/*
 * Measures each piece between slashes in bytes; empty pieces from doubled or trailing slashes
 * pass, and the file system is never asked.
 */
#include "files/PathLimits.h"

#include <cerrno>

int PathLengthError(const QByteArray& path) {
    if (path.size() > kMaximalPathBytes) {
        return ENAMETOOLONG;
    }
    qsizetype nameStart = 0;
    while (nameStart <= path.size()) {
        qsizetype nameEnd = path.indexOf('/', nameStart);
        if (nameEnd < 0) {
            nameEnd = path.size();
        }
        if (nameEnd - nameStart > kMaximalNameBytes) {
            return ENAMETOOLONG;
        }
        nameStart = nameEnd + 1;
    }
    return 0;
}
