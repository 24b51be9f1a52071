#include "uSafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw FileWriteError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
}

} // namespace

void WriteFileSafely(const QString& fileName, const TSafeFileOptions& options,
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
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(fileName, file.errorString());
    }
    if (options.OwnerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A short write must cancel the save: on a full disk commit() has been seen to
    // succeed after one and replace the old file with a truncated copy.
    if (!write(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(fileName, reason.isEmpty() ? QStringLiteral("the file was not written in full") : reason);
    }
    if (!file.commit()) {
        Fail(fileName, file.errorString());
    }
}
