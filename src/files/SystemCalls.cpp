/*
 * Holds the real table of calls and the mutable copy that SystemCall() hands out.
 * ScopedSystemCalls overwrites that copy as a whole, so nested scopes must end in reverse order
 * for each to put back what it found.
 */
#include "files/SystemCalls.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// openat takes its mode through "...", which no fixed pointer type can name.
int OpenAt(int folder, const char* name, int flags, mode_t mode) {
    return openat(folder, name, flags, mode);
}

// Has the same signature in both branches, so the table can be filled either way and a caller only
// has to look at errno.
int RenameAt2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
#ifdef RENAME_NOREPLACE
    return renameat2(fromFolder, from, toFolder, to, flags);
#else
    static_cast<void>(fromFolder);
    static_cast<void>(from);
    static_cast<void>(toFolder);
    static_cast<void>(to);
    static_cast<void>(flags);
    errno = ENOSYS;
    return -1;
#endif
}

constexpr SystemCalls kReal{.Read = read,
                            .Write = write,
                            .Close = close,
                            .Fsync = fsync,
                            .Fchmod = fchmod,
                            .Openat = OpenAt,
                            .Linkat = linkat,
                            .Renameat = renameat,
                            .Renameat2 = RenameAt2};

} // namespace

namespace system_calls_detail {
// Initialized at compile time, so static constructors in other files already find the real calls
// here, not null pointers.
constinit SystemCalls g_current = kReal;
}

const SystemCalls& RealSystemCalls() {
    return kReal;
}

ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& calls)
    : m_previous(system_calls_detail::g_current) {
    system_calls_detail::g_current = calls;
}

ScopedSystemCalls::~ScopedSystemCalls() {
    system_calls_detail::g_current = m_previous;
}

#endif
