#pragma once
// Reading the files that come from outside the program (Storage.ini, Settings.ini,
// translations, word lists): only a regular file, after following links, and only up
// to a size cap, so that a pipe, a device or a huge file can neither hang the run nor
// exhaust its memory.

#include "text/UserError.h"

#include <QByteArray>
#include <QString>

// The message names the file and the reason.
class FileReadError : public UserError {
public:
    using UserError::UserError;
};

inline constexpr qint64 kMebibyte = 1024 * 1024;
// The caps, far above any real file of each kind.
inline constexpr qint64 kMaximalSettingsFileSize = 1 * kMebibyte;     // Settings.ini, Storage.ini
inline constexpr qint64 kMaximalTranslationFileSize = 16 * kMebibyte; // a PO file
inline constexpr qint64 kMaximalWordListFileSize = 64 * kMebibyte;    // a word list

// The whole content of the file. Throws FileReadError when it does not exist, is
// no regular file, is larger than maximalSize or cannot be read.
QByteArray ReadOutsideFile(const QString& fileName, qint64 maximalSize);
