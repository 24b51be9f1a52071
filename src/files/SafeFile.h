#pragma once
// Writing a file by what it is. A regular file, or a name that does not exist yet,
// is replaced whole or not at all: the bytes go to a temporary file beside it,
// which is renamed over it only when every byte was written, so a failure (no
// space, no permission, a size limit) leaves any earlier file as it was. A named
// pipe, a character device or a socket is written in place, as a shell's
// redirection would, and never renamed over or changed in mode; anything else is
// refused. A link at the end of the name is followed only where the kernel's
// protected_symlinks rule would follow it; the link stays, and its target is
// written.

#include "text/UserError.h"

#include <QByteArray>
#include <QString>

// The message names the file and the reason.
class FileWriteError : public UserError {
public:
    using UserError::UserError;
};

struct SafeFileOptions {
    bool CreateFolder = false; // create the missing folders first, open to their owner alone
    bool OwnerOnly = false;    // a replaced file is narrowed to its owner too
};

// Writes bytes to fileName, whose non-UTF-8 bytes may be escaped as in
// text/FileNames.h. A new file is readable and writable by its owner alone
// (0600), whatever the umask. A replaced file keeps its mode (0600 with
// OwnerOnly) and, when root replaces it, its owner and group. Opening a named
// pipe waits for a reader, as `cat > pipe` does. Throws FileWriteError naming the
// file and the reason; no temporary file is ever left behind.
void WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                     const SafeFileOptions& options = {});
