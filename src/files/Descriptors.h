#pragma once
// The operating system's file descriptors, as the file, pipe and socket code of the
// program uses them: owned, movable, written in full, and not handed on to child
// processes. Their writes and closes go through files/SystemCalls.h, where tests
// put in the failures a real disk gives only rarely.

#include <QByteArrayView>

#ifdef Q_OS_UNIX

// Closes the descriptor however the scope ends; Close reports the error that some
// file systems (NFS) keep for the close, and counts EINTR as closed: Linux has
// released the descriptor by then, so it is never closed again.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { Close(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    // Hands the descriptor over: this object no longer closes it.
    int Release();
    bool Close();

private:
    int m_fd;
};

// The two ends of a pipe, both closed on exec.
struct Pipe {
    Descriptor Read;
    Descriptor Write;
};

// Throws UserError with the system's reason when no pipe can be made.
Pipe OpenPipe();

// Writes every byte, going on after a short write and again after an interruption.
// False when a write fails, with errno telling why (0 when the system took no byte
// and gave no reason).
bool WriteAll(int fd, QByteArrayView bytes);

// Closes every descriptor from first on: a child process about to become another
// program, or to outlive this one, holds none of the caller's pipes.
void CloseDescriptorsFrom(int first);

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed
// (read-only for 0), so that no file the program opens later takes their place; the
// bits of the closed ones in the result (1 << fd).
unsigned OpenClosedStandardDescriptors();

#endif
