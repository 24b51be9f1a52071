#include "files/SafeFile.h"

#include "files/Descriptors.h"
#include "files/SystemError.h"
#include "text/FileNames.h"

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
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
    struct stat status {};
    if (folder.isEmpty() || stat(folder.constData(), &status) == 0) {
        return;
    }
    CreateFolders(fileName, Split(folder).Folder);
    // Its owner's alone whatever the umask: nobody else may put a file into it (a
    // planted Settings.ini would steer every later batch).
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        Fail(fileName, QStringLiteral("its folder cannot be created: ") + SystemErrorText(errno));
    }
}

QByteArray ReadLink(const QString& fileName, const QByteArray& path) {
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = readlink(path.constData(), target.data(), target.size());
        if (size < 0) {
            FailWithErrno(fileName);
        }
        if (size < target.size()) {
            target.truncate(size);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The kernel's protected_symlinks rule, applied whatever the system's setting: in a
// folder that is sticky and writable by everyone, only the links of the user
// running or of the folder's owner are followed, so that nobody can plant a link
// there that turns this write onto another file.
void RefuseLinkPlantedByAnother(const QString& fileName, const QByteArray& linkPath,
                                const struct stat& link) {
    if (link.st_uid == geteuid()) {
        return;
    }
    struct stat folder {};
    if (stat(Split(linkPath).Folder.constData(), &folder) != 0) {
        FailWithErrno(fileName);
    }
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (shared && folder.st_uid != link.st_uid) {
        Fail(fileName, QStringLiteral("it is a link made by another user in a folder that "
                                      "everyone may write to, and such a link is not followed"));
    }
}

// What a name finally stands for once its links are followed.
struct Resolved {
    QByteArray Path; // the last link's target, or the name itself
    bool Exists = false;
    struct stat Status {};
};

// Follows the links at the end of the path one by one, each checked by the rule
// above; a link inside /proc (such as /dev/stdout's) may name no path at all,
// which leaves the result missing.
Resolved ResolveLinks(const QString& fileName, QByteArray path) {
    constexpr int kMaximalLinks = 40; // the kernel's own limit
    for (int followed = 0; followed <= kMaximalLinks; ++followed) {
        Resolved resolved{path};
        if (lstat(path.constData(), &resolved.Status) != 0) {
            if (errno != ENOENT) {
                FailWithErrno(fileName);
            }
            return resolved;
        }
        resolved.Exists = true;
        if (!S_ISLNK(resolved.Status.st_mode)) {
            return resolved;
        }
        RefuseLinkPlantedByAnother(fileName, path, resolved.Status);
        const QByteArray target = ReadLink(fileName, path);
        path = target.startsWith('/') ? target : Split(path).Folder + '/' + target;
    }
    Fail(fileName, SystemErrorText(ELOOP));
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

void WriteAll(const QString& fileName, int fd, const QByteArray& bytes) {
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

// Opened through the name as given, so the kernel follows the links itself, also
// the ones in /proc that name no path. A pipe's open waits for a reader, as any
// shell's redirection does: that is how a reader started later still gets the batch.
void WriteInPlace(const QString& fileName, const QByteArray& path, mode_t kind,
                  const QByteArray& bytes) {
    Descriptor file(S_ISSOCK(kind) ? ConnectSocket(path)
                                   : open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        FailWithErrno(fileName);
    }
    struct stat opened {};
    if (fstat(file.Get(), &opened) != 0) {
        FailWithErrno(fileName);
    }
    if (!IsWrittenInPlace(opened.st_mode)) {
        FailChanged(fileName);
    }
    WriteAll(fileName, file.Get(), bytes);
    CloseWritten(fileName, file);
}

int OpenFolder(const QByteArray& folder) {
#ifdef O_PATH
    // Only a handle on the folder: a folder that may be written but not listed works too.
    constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
    constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
    return open(folder.constData(), kFolderFlags);
}

// "name.XXXXXX" beside the file, created readable by its owner alone from the
// start, and unlinked unless it was renamed over the file.
class TemporaryFile final {
public:
    TemporaryFile(const QString& fileName, int folder, const QByteArray& name) : m_folder(folder) {
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts && m_file.Get() < 0; ++attempt) {
            m_name = TemporaryName(name);
            m_file.Reset(openat(folder, m_name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (m_file.Get() < 0 && errno != EEXIST) {
                FailWithErrno(fileName);
            }
        }
        if (m_file.Get() < 0) {
            FailWithErrno(fileName);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!m_renamed) {
            unlinkat(m_folder, m_name.constData(), 0);
        }
    }

    Descriptor& File() { return m_file; }
    const QByteArray& Name() const { return m_name; }
    void Renamed() { m_renamed = true; }

private:
    static QByteArray TemporaryName(const QByteArray& name) {
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        constexpr qsizetype kSuffix = 7; // ".XXXXXX"
        constexpr qsizetype kMaximalName = 255;
        QByteArray temporary = name.left(kMaximalName - kSuffix) + '.';
        for (int letter = 0; letter < kSuffix - 1; ++letter) {
            temporary += kLetters[QRandomGenerator::global()->bounded(
                static_cast<int>(sizeof(kLetters) - 1))];
        }
        return temporary;
    }

    int m_folder;
    QByteArray m_name;
    Descriptor m_file{-1};
    bool m_renamed = false;
};

// Root's replace would otherwise hand a user's file to root, unreadable to its user.
void KeepOwner(const QString& fileName, int fd, const struct stat& previous) {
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
    if (fchown(fd, previous.st_uid, previous.st_gid) != 0) {
        FailWithErrno(fileName);
    }
}

// Set after the owner, whose change clears the set-user and set-group bits.
void SetMode(const QString& fileName, int fd, const struct stat* previous,
             const SafeFileOptions& options) {
    const mode_t mode = previous == nullptr || options.OwnerOnly ? 0600 : previous->st_mode & 07777;
    if (fchmod(fd, mode) != 0) {
        FailWithErrno(fileName);
    }
}

// A file its user may not write is kept, as a shell's redirection keeps it, even
// where the folder would let it be replaced.
void RefuseReadOnlyFile(const QString& fileName, int folder, const QByteArray& name) {
    if (faccessat(folder, name.constData(), W_OK, AT_EACCESS) != 0) {
        FailWithErrno(fileName);
    }
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The file the name holds now, looked at again through the folder held: the name
// may have been swapped since it was resolved. Nothing when there is none.
std::optional<struct stat> PreviousFile(const QString& fileName, int folder, const QByteArray& name,
                                        const Resolved& resolved) {
    struct stat now {};
    const bool exists = fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists != resolved.Exists || (exists && !IsSameFile(now, resolved.Status))) {
        FailChanged(fileName);
    }
    if (!exists) {
        return std::nullopt;
    }
    RefuseReadOnlyFile(fileName, folder, name);
    return now;
}

void FillTemporaryFile(const QString& fileName, TemporaryFile& temporary,
                       const struct stat* previous, const QByteArray& bytes,
                       const SafeFileOptions& options) {
    const int fd = temporary.File().Get();
    if (previous != nullptr) {
        KeepOwner(fileName, fd, *previous);
    }
    SetMode(fileName, fd, previous, options);
    WriteAll(fileName, fd, bytes);
    // Flushed before the rename, so a crash leaves the old file or the new, never an
    // empty one; and a delayed write error (a full disk on NFS) surfaces here.
    if (fsync(fd) != 0) {
        FailWithErrno(fileName);
    }
    CloseWritten(fileName, temporary.File());
}

// The file at the resolved path, regular or missing as seen then, replaced atomically.
void ReplaceRegularFile(const QString& fileName, const Resolved& resolved, const QByteArray& bytes,
                        const SafeFileOptions& options) {
    const PathParts parts = Split(resolved.Path);
    if (parts.Name.isEmpty()) {
        Fail(fileName, SystemErrorText(EISDIR));
    }
    const Descriptor folder(OpenFolder(parts.Folder));
    if (folder.Get() < 0) {
        FailWithErrno(fileName);
    }
    const std::optional<struct stat> previous =
        PreviousFile(fileName, folder.Get(), parts.Name, resolved);
    TemporaryFile temporary(fileName, folder.Get(), parts.Name);
    FillTemporaryFile(fileName, temporary, previous ? &*previous : nullptr, bytes, options);
    if (renameat(folder.Get(), temporary.Name().constData(), folder.Get(),
                 parts.Name.constData()) != 0) {
        FailWithErrno(fileName);
    }
    temporary.Renamed();
}

} // namespace

void WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                     const SafeFileOptions& options) {
    if (fileName.isEmpty()) {
        Fail(fileName, QStringLiteral("no file name given"));
    }
    const QByteArray path = FileNameToBytes(fileName);
    if (options.CreateFolder) {
        CreateFolders(fileName, Split(path).Folder);
    }
    const Resolved resolved = ResolveLinks(fileName, path);
    struct stat followed {};
    if (stat(path.constData(), &followed) != 0) {
        if (errno != ENOENT) {
            FailWithErrno(fileName);
        }
        if (resolved.Exists) {
            FailChanged(fileName);
        }
        ReplaceRegularFile(fileName, resolved, bytes, options);
        return;
    }
    if (IsWrittenInPlace(followed.st_mode)) {
        WriteInPlace(fileName, path, followed.st_mode, bytes);
        return;
    }
    if (!S_ISREG(followed.st_mode)) {
        Fail(fileName, KindOf(followed.st_mode));
    }
    if (!resolved.Exists || !IsSameFile(followed, resolved.Status)) {
        FailChanged(fileName);
    }
    ReplaceRegularFile(fileName, resolved, bytes, options);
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
