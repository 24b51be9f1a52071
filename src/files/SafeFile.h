#pragma once
// Writing a file by what it is. A regular file, or a name that does not exist yet,
// is replaced whole or not at all: the bytes go to a temporary file beside it
// (without a name until complete where the file system allows it), which takes the
// file's name only when every byte was written, so a failure (no space, no
// permission, a size limit, SIGTERM, SIGINT or SIGHUP) leaves any earlier file as it
// was and nothing else behind. A named pipe, a character device or a socket is
// written in place, as a shell's redirection would, and never renamed over or
// changed in mode; anything else is refused. The path is walked from open folders
// (files/PathWalk.h): a link anywhere on it is followed only where the kernel's
// protected_symlinks rule would follow it, and the link stays while its target is
// written; what another user planted in a sticky folder that everyone may write to
// is refused; and what is written is what was checked. The calls on the content
// (open, mode, write, flush, link, rename, close) go through files/SystemCalls.h.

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
// OwnerOnly) and, when root replaces it, its owner and group; with OwnerOnly, the
// owner only when they own the folder too, so that root's secrets never go to a
// user who merely had a file in root's folder. Opening a named pipe waits for a
// reader, as `cat > pipe` does. Throws FileWriteError naming the file and the
// reason; no temporary file is ever left behind.
void WriteFileSafely(const QString& fileName, const QByteArray& bytes,
                     const SafeFileOptions& options = {});
