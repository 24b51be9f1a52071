#include "files/SafeFile.h"

#include "files/Descriptors.h"
#include "files/FolderWalk.h"
#include "files/PathLimits.h"
#include "files/PathWalk.h"
#include "files/RemoveOnSignal.h"
#include "files/SystemCalls.h"
#include "files/SystemError.h"
#include "text/FileNames.h"

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#else
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw FileWriteError(
        QStringLiteral("Cannot write \"%1\": %2").arg(PrintableFileName(fileName), reason));
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

[[noreturn]] void FailWithErrno(const QString& fileName) {
    Fail(fileName, SystemErrorText(errno));
}

// A path as its folder and its last name: "a/b" as "a" and "b", "b" as "." and "b".
struct PathParts {
    QByteArray Folder;
    QByteArray Name;
};

PathParts Split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArrayLiteral("."), path};
    }
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

void CreateFolders(const QString& fileName, const QByteArray& folder) {
    // Its owner's alone whatever the umask: nobody else may put a file into it (a
    // planted Settings.ini would steer every later batch).
    if (const int error = CreateFolderPath(folder, 0700); error != 0) {
        Fail(fileName, QStringLiteral("its folder cannot be created: ") + SystemErrorText(error));
    }
}

bool IsWrittenInPlace(mode_t mode) {
    return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISSOCK(mode);
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("it is a folder");
    }
    if (S_ISBLK(mode)) {
        return QStringLiteral("it is a block device");
    }
    return QStringLiteral("it is not a regular file, a named pipe, a character device or a "
                          "socket");
}

[[noreturn]] void FailChanged(const QString& fileName) {
    Fail(fileName, QStringLiteral("it changed while it was written"));
}

void WriteAllOrFail(const QString& fileName, int fd, const QByteArray& bytes) {
    if (!WriteAll(fd, bytes)) {
        if (errno == 0) {
            Fail(fileName, QStringLiteral("the file was not written in full"));
        }
        FailWithErrno(fileName);
    }
}

void CloseWritten(const QString& fileName, Descriptor& file) {
    if (!file.Close()) {
        FailWithErrno(fileName);
    }
}

// The name through which the process reaches its own descriptor.
QByteArray OwnPath(int fd) {
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

bool HasOwnPaths() {
    return access("/proc/self/fd", F_OK) == 0;
}

// A socket cannot be opened, only connected to: as a stream where it listens for
// one, otherwise as whatever kind it is.
int ConnectSocket(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    for (const int type : {SOCK_STREAM, SOCK_SEQPACKET, SOCK_DGRAM}) {
        const int fd = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return -1;
        }
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            return fd;
        }
        const int error = errno;
        close(fd);
        errno = error;
        if (error != EPROTOTYPE) {
            return -1;
        }
    }
    return -1;
}

// Opened through the handle the checks looked at, so a name swapped since then is
// never reached. A pipe's open waits for a reader, as any shell's redirection does:
// that is how a reader started later still gets the batch.
void WriteInPlace(const QString& fileName, const PathWalk& walk, const QByteArray& path,
                  const QByteArray& bytes) {
    const bool socket = S_ISSOCK(walk.Status().st_mode);
    int fd = -1;
    if (socket) {
        fd = ConnectSocket(HasOwnPaths() ? OwnPath(walk.Handle()) : path);
    } else {
        fd = walk.Open(O_WRONLY);
    }
    Descriptor file(fd);
    if (file.Get() < 0) {
        FailWithErrno(fileName);
    }
    if (!socket) {
        struct stat opened {};
        if (fstat(file.Get(), &opened) != 0) {
            FailWithErrno(fileName);
        }
        if (!IsSameFile(opened, walk.Status())) {
            FailChanged(fileName);
        }
    }
    WriteAllOrFail(fileName, file.Get(), bytes);
    CloseWritten(fileName, file);
}

QByteArray TemporaryName(const QByteArray& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr qsizetype kSuffix = 7; // ".XXXXXX"
    constexpr qsizetype kMaximalName = 255;
    QByteArray temporary = name.left(kMaximalName - kSuffix) + '.';
    for (int letter = 0; letter < kSuffix - 1; ++letter) {
        temporary +=
            kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(kLetters) - 1))];
    }
    return temporary;
}

// The new content's file beside the target, readable by its owner alone from the
// start. Without a name until it is complete where the file system allows it
// (O_TMPFILE); otherwise "name.XXXXXX", which the destructor removes, or a signal,
// unless it took the target's name.
class TemporaryFile final {
public:
    TemporaryFile(const QString& fileName, int folder, const QByteArray& target,
                  RemoveOnSignal& cleanup)
        : m_fileName(fileName), m_folder(folder), m_target(target), m_cleanup(cleanup) {
#ifdef O_TMPFILE
        if (HasOwnPaths()) {
            m_file.Reset(SystemCall().Openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
            if (m_file.Get() >= 0) {
                return;
            }
        }
#endif
        MakeNamed([this](const QByteArray& name) {
            m_file.Reset(SystemCall().Openat(m_folder, name.constData(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                             0600));
            return m_file.Get() >= 0;
        });
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!m_name.isEmpty() && !m_published) {
            m_cleanup.Disarm();
            unlinkat(m_folder, m_name.constData(), 0);
        }
    }

    int Get() const {
        return m_file.Get();
    }

    // Gives the complete content the target's name: over what is there when
    // replacing, otherwise only where nothing is.
    void Publish(bool replace) {
        if (m_name.isEmpty()) {
            if (!replace) {
                // The name appears with the whole content, and never over another's file.
                if (SystemCall().Linkat(AT_FDCWD, OwnPath(m_file.Get()).constData(), m_folder,
                                        m_target.constData(), AT_SYMLINK_FOLLOW) != 0) {
                    FailLink();
                }
                m_published = true;
                CloseWritten(m_fileName, m_file);
                return;
            }
            // A name only for the moment of the rename, which alone replaces atomically.
            MakeNamed([this](const QByteArray& name) {
                return SystemCall().Linkat(AT_FDCWD, OwnPath(m_file.Get()).constData(), m_folder,
                                           name.constData(), AT_SYMLINK_FOLLOW) == 0;
            });
        }
        CloseWritten(m_fileName, m_file);
        if (replace) {
            if (SystemCall().Renameat(m_folder, m_name.constData(), m_folder,
                                      m_target.constData()) != 0) {
                FailWithErrno(m_fileName);
            }
        } else if (!RenameWithoutReplacing()) {
            FailLink();
        }
        m_published = true;
        m_cleanup.Disarm();
    }

private:
    // Tries fresh names until make takes one; armed for signals as it is made.
    template <typename Make> void MakeNamed(const Make& make) {
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QByteArray name = TemporaryName(m_target);
            const RemoveOnSignal::Hold hold;
            if (make(name)) {
                m_name = name;
                m_cleanup.Arm(m_folder, m_name);
                return;
            }
            if (errno != EEXIST) {
                FailWithErrno(m_fileName);
            }
        }
        FailWithErrno(m_fileName);
    }

    bool RenameWithoutReplacing() const {
#ifdef RENAME_NOREPLACE
        if (SystemCall().Renameat2(m_folder, m_name.constData(), m_folder, m_target.constData(),
                                   RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return false;
        }
#endif
        return SystemCall().Renameat(m_folder, m_name.constData(), m_folder,
                                     m_target.constData()) == 0;
    }

    // Something took the name since it was found free.
    [[noreturn]] void FailLink() const {
        if (errno == EEXIST) {
            FailChanged(m_fileName);
        }
        FailWithErrno(m_fileName);
    }

    const QString& m_fileName;
    int m_folder;
    QByteArray m_target;
    RemoveOnSignal& m_cleanup;
    QByteArray m_name; // empty while the file has none
    Descriptor m_file{-1};
    bool m_published = false;
};

// Root's replace would otherwise hand a user's file to root, unreadable to its user.
// A file of passwords is handed back only to a user who owns the folder too: one
// who merely had a file in another's folder gets no secrets from root.
void KeepOwner(const QString& fileName, int fd, const PathWalk& walk,
               const SafeFileOptions& options) {
    const struct stat& previous = walk.Status();
    struct stat created {};
    if (fstat(fd, &created) != 0) {
        FailWithErrno(fileName);
    }
    if (created.st_uid == previous.st_uid && created.st_gid == previous.st_gid) {
        return;
    }
    if (geteuid() != 0) {
        // An ordinary user can keep only a group of their own; failing that, theirs stays.
        [[maybe_unused]] const int kept = fchown(fd, static_cast<uid_t>(-1), previous.st_gid);
        return;
    }
    const bool handBack = !options.OwnerOnly || previous.st_uid == walk.FolderStatus().st_uid;
    if (fchown(fd, handBack ? previous.st_uid : created.st_uid, previous.st_gid) != 0) {
        FailWithErrno(fileName);
    }
}

// Set after the owner, whose change clears the set-user and set-group bits.
void SetMode(const QString& fileName, int fd, const struct stat* previous,
             const SafeFileOptions& options) {
    const mode_t mode = previous == nullptr || options.OwnerOnly ? 0600 : previous->st_mode & 07777;
    if (SystemCall().Fchmod(fd, mode) != 0) {
        FailWithErrno(fileName);
    }
}

// A file its user may not write is kept, as a shell's redirection keeps it, even
// where the folder would let it be replaced.
void RefuseReadOnlyFile(const QString& fileName, const PathWalk& walk) {
    if (faccessat(walk.Folder(), walk.Name().constData(), W_OK, AT_EACCESS) != 0) {
        FailWithErrno(fileName);
    }
}

// The name still holds what the walk found (or still nothing): the content goes
// nowhere else.
void RefuseChangedName(const QString& fileName, const PathWalk& walk) {
    struct stat now {};
    const bool exists =
        fstatat(walk.Folder(), walk.Name().constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists != walk.Exists() || (exists && !IsSameFile(now, walk.Status()))) {
        FailChanged(fileName);
    }
}

// The regular file the walk found, or the free name, replaced atomically.
void ReplaceRegularFile(const QString& fileName, const PathWalk& walk, const QByteArray& bytes,
                        const SafeFileOptions& options, RemoveOnSignal& cleanup) {
    if (walk.ReachedThroughProcess()) {
        Fail(fileName, QStringLiteral("it is a file that has no name in any folder"));
    }
    RefuseChangedName(fileName, walk);
    if (walk.Exists()) {
        RefuseReadOnlyFile(fileName, walk);
    }
    TemporaryFile temporary(fileName, walk.Folder(), walk.Name(), cleanup);
    if (walk.Exists()) {
        KeepOwner(fileName, temporary.Get(), walk, options);
    }
    SetMode(fileName, temporary.Get(), walk.Exists() ? &walk.Status() : nullptr, options);
    WriteAllOrFail(fileName, temporary.Get(), bytes);
    // Flushed before the rename, so a crash leaves the old file or the new, never an
    // empty one; and a delayed write error (a full disk on NFS) surfaces here.
    if (SystemCall().Fsync(temporary.Get()) != 0) {
        FailWithErrno(fileName);
    }
    RefuseChangedName(fileName, walk);
    temporary.Publish(walk.Exists());
}

void WriteWalked(const QString& fileName, const QByteArray& path, const QByteArray& bytes,
                 const SafeFileOptions& options) {
    RemoveOnSignal cleanup;
    const PathWalk walk(path);
    if (!walk.Exists()) {
        ReplaceRegularFile(fileName, walk, bytes, options, cleanup);
        return;
    }
    const mode_t mode = walk.Status().st_mode;
    if (!S_ISREG(mode) && !IsWrittenInPlace(mode)) {
        Fail(fileName, KindOf(mode));
    }
    // The kernel's protected_regular and protected_fifos rule, whatever its setting.
    if (walk.PlantedByAnother()) {
        Fail(fileName, QStringLiteral("it belongs to another user in a folder that everyone "
                                      "may write to, and such a file is not written to"));
    }
    if (IsWrittenInPlace(mode)) {
        WriteInPlace(fileName, walk, path, bytes);
    } else {
        ReplaceRegularFile(fileName, walk, bytes, options, cleanup);
    }
}

} // namespace

void WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                     const SafeFileOptions& options) {
    if (fileName.isEmpty()) {
        Fail(fileName, QStringLiteral("no file name given"));
    }
    const QByteArray path = FileNameToBytes(fileName);
    if (const int error = PathLengthError(path); error != 0) {
        Fail(fileName, SystemErrorText(error));
    }
    if (options.CreateFolder) {
        CreateFolders(fileName, Split(path).Folder);
    }
    if (path.endsWith('/')) {
        Fail(fileName, SystemErrorText(EISDIR));
    }
    try {
        WriteWalked(fileName, path, bytes, options);
    } catch (const PathWalkError& error) {
        Fail(fileName, error.Reason());
    }
}

#else

void WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                     const SafeFileOptions& options) {
    if (fileName.isEmpty()) {
        Fail(fileName, QStringLiteral("no file name given"));
    }
    const QFileInfo info(fileName);
    if (info.isDir()) {
        Fail(fileName, QStringLiteral("it is a folder"));
    }
    if (options.CreateFolder && !QDir().mkpath(info.absolutePath())) {
        Fail(fileName, QStringLiteral("its folder cannot be created"));
    }
    QSaveFile file(fileName);
    // Unbuffered, so that write() reports what reached the file: a buffered write
    // reports every byte, and commit() then replaces the old file with what the
    // flush managed to write (seen on a full disk).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(fileName, file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.error() == QFileDevice::NoError
                                   ? QStringLiteral("the file was not written in full")
                                   : file.errorString();
        file.cancelWriting();
        Fail(fileName, reason);
    }
    if (!file.commit()) {
        Fail(fileName, file.errorString());
    }
}

#endif
