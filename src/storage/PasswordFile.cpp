#include "storage/PasswordFile.h"

#include <QIODevice>

void WritePasswordFile(const QString& fileName, const QByteArray& utf8) {
    // Passwords are secrets: nobody but the owner reads them, whatever the umask says.
    WriteFileSafely(fileName, {.CreateFolder = false, .OwnerOnly = true},
                    [&utf8](QIODevice& file) { return file.write(utf8) == utf8.size(); });
}

void WritePasswordFile(const QString& fileName, const QString& text) {
    WritePasswordFile(fileName, text.toUtf8());
}
