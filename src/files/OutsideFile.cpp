#include "files/OutsideFile.h"

#include "files/Descriptors.h"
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
    throw FileReadError(
        QStringLiteral("Cannot read \"%1\": %2").arg(PrintableFileName(fileName), reason));
}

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

#endif

} // namespace

QByteArray ReadOutsideFile(const QString& fileName, qint64 maximalSize) {
#ifdef Q_OS_UNIX
    const QByteArray path = FileNameToBytes(fileName);
    struct stat status {};
    // Looked at before it is opened: opening a pipe would wait for a writer, and
    // opening a device may act on it.
    if (stat(path.constData(), &status) != 0) {
        Fail(fileName, SystemErrorText());
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(fileName, KindOf(status.st_mode));
    }
    const Descriptor file(open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        Fail(fileName, SystemErrorText());
    }
    // The file opened may have replaced the one looked at.
    if (fstat(file.Get(), &status) != 0) {
        Fail(fileName, SystemErrorText());
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(fileName, KindOf(status.st_mode));
    }
    if (status.st_size > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            // The file grew while it was read: read on, up to the cap.
            if (size > maximalSize) {
                Fail(fileName, TooLarge(maximalSize));
            }
            bytes.resize(std::min<qsizetype>(size * 2, maximalSize + 1));
        }
        const ssize_t count =
            read(file.Get(), bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (count < 0 && errno == EINTR) {
            continue;
        }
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
    bytes.truncate(size);
    return bytes;
#else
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
    QByteArray bytes = file.read(maximalSize + 1);
    if (bytes.size() > maximalSize) {
        Fail(fileName, TooLarge(maximalSize));
    }
    return bytes;
#endif
}

OutsideFileStatus StatusOfOutsideFile(const QString& fileName) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (stat(FileNameToBytes(fileName).constData(), &status) != 0) {
        return {};
    }
    return {.Exists = true,
            .IsFolder = S_ISDIR(status.st_mode),
            .Size = static_cast<qint64>(status.st_size),
            .ModifiedNanoseconds =
                static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
#else
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return {};
    }
    return {.Exists = true,
            .IsFolder = info.isDir(),
            .Size = info.size(),
            .ModifiedNanoseconds = info.lastModified().toMSecsSinceEpoch() * 1000000};
#endif
}
