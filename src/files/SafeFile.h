#pragma once
// Writing a file whole or not at all: the new content goes to a temporary file
// beside the target and is renamed over it only when every byte was written, so a
// failure (no space, no permission, a size limit) leaves any earlier file as it was.

#include "text/UserError.h"

#include <QFileDevice>
#include <QString>
#include <functional>

class QIODevice;

// The message names the file and the reason.
class FileWriteError : public UserError {
public:
    using UserError::UserError;
};

struct SafeFileOptions {
    bool CreateFolder = false; // create the file's folder and its parents first
    bool OwnerOnly = false;    // readable and writable by the owner alone
};

// Replaces fileName with what write puts into the device; write returns false on a
// short or failed write. Throws FileWriteError naming the file and the reason.
void WriteFileSafely(const QString& fileName, const SafeFileOptions& options,
                     const std::function<bool(QIODevice&)>& write);
