#include "storage/PasswordFile.h"

void WritePasswordFile(const QString& fileName, const QByteArray& utf8) {
    // Passwords are secrets: nobody but the owner reads them, whatever the umask says
    // and whatever mode a file they replace had.
    WriteFileSafely(fileName, utf8, {.CreateFolder = false, .OwnerOnly = true});
}

void WritePasswordFile(const QString& fileName, const QString& text) {
    WritePasswordFile(fileName, text.toUtf8());
}
