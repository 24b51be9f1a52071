#include "uPasswordFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw FileWriteError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
}

} // namespace

void WritePasswordFile(const QString& fileName, const QString& text) {
    if (fileName.isEmpty()) {
        Fail(fileName, QStringLiteral("no file name given"));
    }
    if (QFileInfo(fileName).isDir()) {
        Fail(fileName, QStringLiteral("it is a folder"));
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(fileName, file.errorString());
    }
    // Passwords are secrets: nobody but the owner reads them, whatever the umask says.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    // A short write must cancel the save: on a full disk commit() has been seen to
    // succeed after one and replace the old file with a truncated copy.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(fileName, reason);
    }
    if (!file.commit()) {
        Fail(fileName, file.errorString());
    }
}
