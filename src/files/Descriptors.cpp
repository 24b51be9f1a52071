#include "files/Descriptors.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#include <utility>

bool Descriptor::Close() {
    const int fd = std::exchange(m_fd, -1);
    // Linux frees the descriptor even when close is interrupted: no retry.
    return fd < 0 || close(fd) == 0 || errno == EINTR;
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = 0;
            }
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

void CloseDescriptorsFrom(int first) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) {
        return;
    }
#endif
    const long last = sysconf(_SC_OPEN_MAX);
    for (long fd = first; fd < (last > 0 ? last : 1024); ++fd) {
        close(static_cast<int>(fd));
    }
}
#endif
