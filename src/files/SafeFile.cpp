#include "files/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw FileWriteError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
}

} // namespace

void WriteFileSafely(const QString& fileName, const SafeFileOptions& options,
                     const std::function<bool(QIODevice&)>& write) {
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
    // flush managed to write (seen under a file-size limit and on a full disk).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(fileName, file.errorString());
    }
    if (options.OwnerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!write(file) || !file.flush()) {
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
