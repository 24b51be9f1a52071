/*
 * Reads a whole file up to a size cap, and describes files so that a later look can tell whether
 * one has changed. On Unix a PathWalk first settles which file is meant, the file is then opened
 * and compared with what the walk found, and the size and owner are judged from the open
 * descriptor. Elsewhere QFileInfo and QFile do this by name. Failures during a read go through
 * Fail with a short reason, to which FileReadError adds the file name. StatusOfOutsideFile reads
 * no content, and IsSameVersion compares two statuses.
 */
#include "files/OutsideFile.h"

#include "files/Descriptors.h"
#include "files/ForeignWriters.h"
#include "files/PathWalk.h"
#include "files/RetryOnInterrupt.h"
#include "files/SystemCalls.h"
#include "files/SystemError.h"
#include "text/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw FileReadError(fileName, reason);
}

// The division drops the remainder: a cap of one and a half MiB would be reported as 1 MiB.
QString TooLarge(qint64 maximalSize) {
    return QStringLiteral("it is larger than %1 MiB").arg(maximalSize / kMebibyte);
}

#ifdef Q_OS_UNIX
QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("it is a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("it is a named pipe, not a regular file");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("it is a device, not a regular file");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("it is a socket, not a regular file");
    }
    return QStringLiteral("it is not a regular file");
}

// Seconds and nanoseconds are joined into one number, so 2 s and 5 ns become 2000000005. The mode
// bits alone do not settle whether this process may read the file, so Readable stays false until
// the caller fills it in.
OutsideFileStatus StatusFrom(const struct stat& status) {
    constexpr qint64 kNanoseconds = 1000000000;
    return {.Exists = true,
            .IsFolder = S_ISDIR(status.st_mode),
            .Size = static_cast<qint64>(status.st_size),
            .ModifiedNanoseconds =
                static_cast<qint64>(status.st_mtim.tv_sec) * kNanoseconds + status.st_mtim.tv_nsec,
            .Device = static_cast<quint64>(status.st_dev),
            .Inode = static_cast<quint64>(status.st_ino),
            .ChangedNanoseconds =
                static_cast<qint64>(status.st_ctim.tv_sec) * kNanoseconds + status.st_ctim.tv_nsec,
            .Readable = false};
}

#endif

} // namespace

FileReadError::FileReadError(const QString& fileName, const QString& reason)
    : UserError(QStringLiteral("Cannot read \"%1\": %2").arg(PrintableFileName(fileName), reason)),
      m_reason(reason) {}

QByteArray ReadOutsideFile(const QString& fileName, qint64 maximalSize) {
    // The owner is not checked on this way; a file that must come from the caller or root has to
    // be read with Writers::CallerOrRoot.
    return ReadOutsideFileWithStatus(fileName, maximalSize, Writers::Anyone).Bytes;
}

OutsideFileContent ReadOutsideFileWithStatus(const QString& fileName, qint64 maximalSize,
                                             Writers writers) {
#ifdef Q_OS_UNIX
    struct stat status {};
    Descriptor file;
    try {
        // Opened first, as a handle that neither waits for a pipe's writer nor acts on
        // a device; the kind is decided from what was opened.
        const PathWalk walk(FileNameToBytes(fileName));
        if (!walk.Exists()) {
            Fail(fileName, SystemErrorText(ENOENT));
        }
        if (!S_ISREG(walk.Status().st_mode)) {
            Fail(fileName, KindOf(walk.Status().st_mode));
        }
        // O_NONBLOCK keeps the open from waiting for a writer should a named pipe be opened after
        // all.
        file.Reset(walk.Open(O_RDONLY | O_NONBLOCK));
        if (file.Get() < 0) {
            Fail(fileName, SystemErrorText());
        }
        if (fstat(file.Get(), &status) != 0) {
            Fail(fileName, SystemErrorText());
        }
        // Walk and open are two steps; a file that differs from the one walked to has not passed
        // the kind check above.
        if (!IsSameFile(status, walk.Status())) {
            Fail(fileName, QStringLiteral("it changed while it was read"));
        }
        if (writers == Writers::CallerOrRoot) {
            const QString reason = ForeignWriterReason(status, walk.FolderStatus(), geteuid());
            if (!reason.isEmpty()) {
                // Thrown as its own type, so that a caller can tell a file refused for its writers
                // from one that could not be read.
                throw ForeignFileError(fileName, reason);
            }
        }
    } catch (const PathWalkError& error) {
        Fail(fileName, error.Reason());
    }
    // Checked before the buffer is made, so a huge file costs no memory.
    if (status.st_size > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    // The extra byte lets a file of unchanged size end without growing the buffer: 10 bytes go
    // into 11, and the next read returns 0. It also gives an empty file a buffer of 1, without
    // which the doubling below would start from 0.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            // The file grew while it was read: read on, up to the cap.
            if (size > maximalSize) {
                Fail(fileName, TooLarge(maximalSize));
            }
            // One byte more than the cap is enough to notice a file that is too large. With a cap
            // of 100 and a file of 10 bytes that keeps growing, the buffer goes 11, 22, 44, 88,
            // 101, and once 101 bytes are filled the read fails.
            bytes.resize(std::min<qsizetype>(size * 2, maximalSize + 1));
        }
        const ssize_t count = RetryOnInterrupt(SystemCall().Read, file.Get(), bytes.data() + size,
                                               static_cast<size_t>(bytes.size() - size));
        if (count < 0) {
            Fail(fileName, SystemErrorText());
        }
        if (count == 0) {
            break;
        }
        size += count;
    }
    if (size > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    // Cuts off the part of the buffer that was not read into, which is uninitialized; a file that
    // shrank meanwhile is returned at its shorter length.
    bytes.truncate(size);
    // This status dates from before the first read, so a write during the read that moves the size
    // or change time shows as another version at the next comparison.
    OutsideFileStatus opened = StatusFrom(status);
    opened.Readable = true;
    return {bytes, opened};
#else
    Q_UNUSED(writers);
    const QFileInfo info(fileName);
    if (!info.exists()) {
        Fail(fileName, QStringLiteral("it does not exist"));
    }
    if (!info.isFile()) {
        Fail(fileName, info.isDir() ? QStringLiteral("it is a folder")
                                    : QStringLiteral("it is not a regular file"));
    }
    if (info.size() > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(fileName, file.errorString());
    }
    // Asking for one byte beyond the cap reveals a file that grew after the size check.
    QByteArray bytes = file.read(maximalSize + 1);
    if (bytes.size() > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    return {bytes, StatusOfOutsideFile(fileName)};
#endif
}

OutsideFileStatus StatusOfOutsideFile(const QString& fileName) {
#ifdef Q_OS_UNIX
    struct stat status {};
    // stat follows symbolic links, so the target is described. A failure for another reason, such
    // as a folder on the way that may not be searched, also counts as not existing.
    if (stat(FileNameToBytes(fileName).constData(), &status) != 0) {
        return {};
    }
    OutsideFileStatus result = StatusFrom(status);
    // The system is asked instead of the mode bits, so that root's rights and access control lists
    // count too.
    result.Readable = access(FileNameToBytes(fileName).constData(), R_OK) == 0;
    return result;
#else
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return {};
    }
    // Qt gives the times in milliseconds, scaled here to the common unit. Device and Inode stay 0,
    // so on these systems IsSameVersion rests on existence, size and change time.
    return {.Exists = true,
            .IsFolder = info.isDir(),
            .Size = info.size(),
            .ModifiedNanoseconds = info.lastModified().toMSecsSinceEpoch() * 1000000,
            .Device = 0,
            .Inode = 0,
            .ChangedNanoseconds = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000,
            .Readable = info.isReadable()};
#endif
}

// The modification time is left out because programs can set it back, whereas the system moves the
// change time itself. Readable does not count either, and two missing files are the same version.
bool IsSameVersion(const OutsideFileStatus& one, const OutsideFileStatus& other) {
    return one.Exists == other.Exists && one.Device == other.Device && one.Inode == other.Inode &&
           one.Size == other.Size && one.ChangedNanoseconds == other.ChangedNanoseconds;
}
