#pragma once
// The operating system's file descriptors, as the file, pipe and socket code of the
// program uses them: owned, written in full, and not handed on to child processes.

#include <QByteArrayView>

#ifdef Q_OS_UNIX

// Closes the descriptor however the scope ends; Close reports the error that some
// file systems (NFS) keep for the close.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return m_fd; }
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    bool Close();

private:
    int m_fd;
};

// Writes every byte, again after an interruption. False when a write fails, with
// errno telling why (0 when the system took no byte and gave no reason).
bool WriteAll(int fd, QByteArrayView bytes);

// Closes every descriptor from first on: a child process about to become another
// program, or to outlive this one, holds none of the caller's pipes.
void CloseDescriptorsFrom(int first);

#endif
