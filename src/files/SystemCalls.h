#pragma once
// The system calls through which the files layer reads and writes, as one table that
// a test can replace to make a call fail, stop short or be interrupted: the error
// paths no real disk takes on demand. The real calls are the default, one indirect
// call each; the fakes behave as the calls do (errno set, -1 returned).

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/types.h>

struct SystemCalls {
    ssize_t (*Read)(int fd, void* buffer, size_t count);
    ssize_t (*Write)(int fd, const void* bytes, size_t count);
    // Never retried: Linux has released the descriptor even when it reports EINTR.
    int (*Close)(int fd);
    int (*Fsync)(int fd);
    int (*Fchmod)(int fd, mode_t mode);
    int (*Openat)(int folder, const char* name, int flags, mode_t mode);
    int (*Linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*Renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    // ENOSYS where the C library has no renameat2.
    int (*Renameat2)(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags);
};

// The calls as the kernel makes them.
const SystemCalls& RealSystemCalls();

namespace system_calls_detail {
extern SystemCalls g_current;
}

// The calls in use: the real ones unless a ScopedSystemCalls replaced them.
inline const SystemCalls& SystemCall() {
    return system_calls_detail::g_current;
}

// Puts other calls in place for its scope and the previous ones back after it. For
// tests, and only while no other thread makes these calls.
class ScopedSystemCalls final {
public:
    explicit ScopedSystemCalls(const SystemCalls& calls);
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;
    ~ScopedSystemCalls();

private:
    SystemCalls m_previous;
};

#endif
