/*
 * Creates the folders of a path while holding a descriptor on the folder reached so far; each name
 * is made and opened relative to it, so the path is not resolved again from its start.
 */
#include "files/FolderWalk.h"

#ifdef Q_OS_UNIX
#include "files/Descriptors.h"
#include "files/PathLimits.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#ifndef O_PATH
// Without O_PATH the flags amount to an ordinary open for reading, which also needs read
// permission on the folder.
#define O_PATH 0
#endif

int CreateFolderPath(const QByteArray& path, mode_t mode) {
    if (path.isEmpty()) {
        return 0;
    }
    if (const int error = PathLengthError(path); error != 0) {
        return error;
    }
    Descriptor folder(open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) {
        return errno;
    }
    qsizetype nameStart = 0;
    while (nameStart < path.size()) {
        qsizetype nameEnd = path.indexOf('/', nameStart);
        if (nameEnd < 0) {
            nameEnd = path.size();
        }
        // Empty names from leading, doubled or trailing slashes are skipped: "/a//b/" makes a and
        // then b.
        if (nameEnd > nameStart) {
            const QByteArray name = path.mid(nameStart, nameEnd - nameStart);
            if (mkdirat(folder.Get(), name.constData(), mode) != 0 && errno != EEXIST) {
                return errno;
            }
            // Followed as mkdir follows a link on the way.
            Descriptor next(
                openat(folder.Get(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!next.IsOpen()) {
                // What the last name holds instead is for the caller's walk to name.
                return nameEnd >= path.size() ? 0 : errno;
            }
            // The move closes the parent, which was needed until the child was open.
            folder = std::move(next);
        }
        nameStart = nameEnd + 1;
    }
    return 0;
}

#endif
