/*
 * Resolves a path name by name with openat, following links itself. The constructor queues the
 * names in m_left and feeds them to Step, which moves m_folder into a folder, puts a link's target
 * at the front of the queue or, at the last name, stores handle and status. m_folder and
 * m_folderStatus change together, since both ownership rules judge a name by the folder that holds
 * it. Open later turns the O_PATH handle into a usable descriptor, and needs a walk whose Exists()
 * is true.
 */
#include "files/PathWalk.h"

#ifdef Q_OS_UNIX
#include "files/PathLimits.h"
#include "files/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#ifndef O_PATH
// Without handles that open nothing, a folder must be readable to be walked, and
// the last name is looked at without being opened.
#define O_PATH 0
#endif

namespace {

constexpr int kMaximalLinks = 40; // the kernel's own limit

[[noreturn]] void FailWith(int error) {
    throw PathWalkError(SystemErrorText(error));
}

int Duplicate(int fd) {
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        FailWith(errno);
    }
    return copy;
}

struct stat StatusOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        FailWith(errno);
    }
    return status;
}

QByteArray ReadLink(int folder, const QByteArray& name) {
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size =
            readlinkat(folder, name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (size < 0) {
            FailWith(errno);
        }
        // A full buffer may hold a cut target, which readlinkat does not report: 256 bytes
        // returned into 256 means another try with 512.
        if (size < target.size()) {
            target.truncate(size);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The links of /proc (a process's descriptors, its "self") may name no path at all
// ("pipe:[1234]"): only the kernel can follow them.
bool IsProcessFolder(int folder) {
#ifdef Q_OS_LINUX
    struct statfs system {};
    return fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

// Empty pieces are dropped: "/a//b/" gives a and b, "/" gives none, so a leading slash must be
// looked at separately.
QList<QByteArray> NamesOf(const QByteArray& path) {
    QList<QByteArray> names;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

} // namespace

QString PlantedLinkReason() {
    return QStringLiteral("it is a link made by another user in a folder that everyone may "
                          "write to, and such a link is not followed");
}

bool IsSharedFolder(const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

PathWalk::PathWalk(const QByteArray& path) {
    if (path.isEmpty()) {
        FailWith(ENOENT);
    }
    if (const int error = PathLengthError(path); error != 0) {
        FailWith(error);
    }
    m_folder.Reset(open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_folder.Get() < 0) {
        FailWith(errno);
    }
    m_folderStatus = StatusOf(m_folder.Get());
    m_left = NamesOf(path);
    // For "/" the walk still needs a last name; "." makes the handle stand for the folder itself.
    if (m_left.isEmpty()) {
        m_left.append(QByteArrayLiteral("."));
    }
    while (!m_left.isEmpty()) {
        const QByteArray name = m_left.takeFirst();
        Step(name, m_left.isEmpty());
    }
}

void PathWalk::Step(const QByteArray& name, bool last) {
    // A link is opened as itself, so what is looked at is what was opened.
    Descriptor opened(openat(m_folder.Get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (opened.Get() < 0) {
        // Only the last name may be missing: no handle is set, so Exists() is false, while
        // m_folder and m_name say where a new file would go.
        if (errno == ENOENT && last) {
            m_name = name;
            return;
        }
        FailWith(errno);
    }
    const struct stat status = StatusOf(opened.Get());
    if (S_ISLNK(status.st_mode)) {
        // Counted over the whole walk, so a circle of links ends with ELOOP at the 41st.
        if (++m_links > kMaximalLinks) {
            FailWith(ELOOP);
        }
        // The kernel's protected_symlinks rule.
        if (status.st_uid != geteuid() && IsSharedFolder(m_folderStatus) &&
            m_folderStatus.st_uid != status.st_uid) {
            throw PathWalkError(PlantedLinkReason());
        }
        // Read from the link opened, not by its name, which may hold another link by now.
        const QByteArray target = ReadLink(opened.Get(), QByteArray(""));
        // An absolute target is walked by name even from /proc; the others there are left to the
        // kernel by opening without O_NOFOLLOW.
        if (!target.startsWith('/') && IsProcessFolder(m_folder.Get())) {
            opened.Reset(openat(m_folder.Get(), name.constData(), O_PATH | O_CLOEXEC));
            if (opened.Get() < 0) {
                FailWith(errno);
            }
            const struct stat followed = StatusOf(opened.Get());
            if (!last) {
                if (!S_ISDIR(followed.st_mode)) {
                    FailWith(ENOTDIR);
                }
                m_folder.Reset(Duplicate(opened.Get()));
                m_folderStatus = followed;
                return;
            }
            m_name = name;
            m_handle.Reset(Duplicate(opened.Get()));
            m_status = followed;
            m_throughProcess = true;
            return;
        }
        if (target.isEmpty()) {
            FailWith(ENOENT);
        }
        if (target.startsWith('/')) {
            m_folder.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (m_folder.Get() < 0) {
                FailWith(errno);
            }
            m_folderStatus = StatusOf(m_folder.Get());
        }
        QList<QByteArray> names = NamesOf(target);
        if (names.isEmpty()) {
            names.append(QByteArrayLiteral("."));
        }
        // With c still queued and a link to "x/y", the queue becomes x, y, c. A relative target
        // starts from m_folder, still the link's own folder; a link in last place passes that
        // place to its target's last name.
        m_left = names + m_left;
        return;
    }
    if (!last) {
        if (!S_ISDIR(status.st_mode)) {
            FailWith(ENOTDIR);
        }
        m_folder.Reset(Duplicate(opened.Get()));
        m_folderStatus = status;
        return;
    }
    m_name = name;
    m_handle.Reset(Duplicate(opened.Get()));
    m_status = status;
}

bool PathWalk::PlantedByAnother() const {
    if (!Exists() || S_ISDIR(m_status.st_mode) || !IsSharedFolder(m_folderStatus)) {
        return false;
    }
    // In a /tmp owned by root, user 1000 gets true for a file of user 1001, but false for one of
    // root's.
    return m_status.st_uid != geteuid() && m_status.st_uid != m_folderStatus.st_uid;
}

int PathWalk::Open(int flags) const {
    char own[32];
    std::snprintf(own, sizeof own, "/proc/self/fd/%d", m_handle.Get());
    // O_NOFOLLOW must stay out of flags here, because the entry in /proc/self/fd is itself a link.
    const int fd = open(own, flags | O_CLOEXEC | O_NOCTTY);
    // With /proc there, the failure is the file's own and is returned; the name is tried only
    // without it.
    if (fd >= 0 || access("/proc/self/fd", F_OK) == 0) {
        return fd;
    }
    return openat(m_folder.Get(), m_name.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
}

#endif
