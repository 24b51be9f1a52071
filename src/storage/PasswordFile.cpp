#include "storage/PasswordFile.h"

#include <QIODevice>

void WritePasswordFile(const QString& fileName, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Passwords are secrets: nobody but the owner reads them, whatever the umask says.
    WriteFileSafely(fileName, {.CreateFolder = false, .OwnerOnly = true},
                    [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}
