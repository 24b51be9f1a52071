#include "files/PathLimits.h"

#include <cerrno>
#include <climits>

#ifndef PATH_MAX
#define PATH_MAX 4096
#endif
#ifndef NAME_MAX
#define NAME_MAX 255
#endif

int PathLengthError(const QByteArray& path) {
    if (path.size() >= PATH_MAX) {
        return ENAMETOOLONG;
    }
    qsizetype nameStart = 0;
    while (nameStart <= path.size()) {
        qsizetype nameEnd = path.indexOf('/', nameStart);
        if (nameEnd < 0) {
            nameEnd = path.size();
        }
        if (nameEnd - nameStart > NAME_MAX) {
            return ENAMETOOLONG;
        }
        nameStart = nameEnd + 1;
    }
    return 0;
}
