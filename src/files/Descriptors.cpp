/*
 * Implements the ownership of a Unix file descriptor, and a few operations that work on plain
 * descriptor numbers. In Descriptor the value -1 stands for holding nothing; Release and Close
 * both put it in place first, so that a number given away or closed is not closed again by the
 * same object.
 */
#include "files/Descriptors.h"

#ifdef Q_OS_UNIX
#include "files/RetryOnInterrupt.h"
#include "files/SystemCalls.h"
#include "files/SystemError.h"
#include "text/UserError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Reset(other.Release());
    }
    return *this;
}

int Descriptor::Release() {
    return std::exchange(m_fd, -1);
}

bool Descriptor::Close() {
    // Cleared before the system call: a later Close or the destructor finds -1 and reports
    // success, instead of closing a number that may belong to another file by then.
    const int fd = std::exchange(m_fd, -1);
    // Linux frees the descriptor even when close is interrupted: no retry.
    return fd < 0 || SystemCall().Close(fd) == 0 || errno == EINTR;
}

Pipe OpenPipe() {
    int ends[2];
    // The flag is set as the pipe is made, which leaves no moment for a program started from
    // another thread to inherit the ends.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw UserError(QStringLiteral("Cannot make a pipe: %1").arg(SystemErrorText()));
    }
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written =
            RetryOnInterrupt(SystemCall().Write, fd, next, static_cast<size_t>(left));
        if (written <= 0) {
            if (written == 0) {
                // A write of zero bytes sets no error, so errno could still hold an older,
                // unrelated one.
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
    // A kernel older than the C library may refuse this call; the loop below then does the work.
    if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) {
        return;
    }
#endif
    const long last = sysconf(_SC_OPEN_MAX);
    for (long fd = first; fd < (last > 0 ? last : 1024); ++fd) {
        close(static_cast<int>(fd));
    }
}

unsigned OpenClosedStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The bit is set whether or not /dev/null can be opened. With 0 and 2 closed the result is
        // 1 + 4 = 5.
        closed |= 1U << fd;
        // The lowest free descriptor is this one: the lower ones are open by now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}
#endif
