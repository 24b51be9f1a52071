#pragma once
// Reading the files that come from outside the program (Storage.ini, Settings.ini,
// translations, word lists): only a regular file, after following the links that
// the kernel's protected_symlinks rule would follow, and only up to a size cap, so that a pipe, a
// device or a huge file can neither hang the run nor exhaust its memory. The reads
// go through files/SystemCalls.h.

#include "text/UserError.h"

#include <QByteArray>
#include <QString>

// The message names the file and the reason; the reason alone is kept for callers
// that name the file in words of their own.
class FileReadError : public UserError {
public:
    FileReadError(const QString& fileName, const QString& reason);
    QString Reason() const { return m_reason; }

private:
    QString m_reason;
};

inline constexpr qint64 kMebibyte = 1024 * 1024;
// The caps, far above any real file of each kind.
inline constexpr qint64 kMaximalSettingsFileSize = 1 * kMebibyte;     // Settings.ini, Storage.ini
inline constexpr qint64 kMaximalTranslationFileSize = 16 * kMebibyte; // a PO file
// A word list is held as one text per entry, about eleven bytes of memory for each
// byte of a list of short words: 8 MiB, twice the largest dictionaries, stays near
// 90 MB and under a second.
inline constexpr qint64 kMaximalWordListFileSize = 8 * kMebibyte;

// Names are taken byte for byte, as text/FileNames carries them, and shown in
// messages with their stray bytes escaped.

// The whole content of the file. Throws FileReadError when it does not exist, is
// no regular file, is larger than maximalSize or cannot be read.
QByteArray ReadOutsideFile(const QString& fileName, qint64 maximalSize);

// What a name stands for once its links are followed, for telling whether a file
// read before has changed: a file rewritten with the same size and its modification
// time put back still has a new change time, and one replaced by another a new inode.
struct OutsideFileStatus {
    bool Exists = false;
    bool IsFolder = false;
    qint64 Size = 0;
    qint64 ModifiedNanoseconds = 0;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 ChangedNanoseconds = 0;
    bool Readable = false; // by the user running, now

    friend bool operator==(const OutsideFileStatus&, const OutsideFileStatus&) = default;
};
OutsideFileStatus StatusOfOutsideFile(const QString& fileName);
// The same version of a file: device, inode, size and change time.
bool IsSameVersion(const OutsideFileStatus& one, const OutsideFileStatus& other);

// A file refused because another user could have written it (files/ForeignWriters).
class ForeignFileError final : public FileReadError {
public:
    using FileReadError::FileReadError;
};

// Who may have written a file for it to be read.
enum class Writers { Anyone, CallerOrRoot };

struct OutsideFileContent {
    QByteArray Bytes;
    OutsideFileStatus Status; // of the file as it was opened
};
// As ReadOutsideFile; with Writers::CallerOrRoot, throws ForeignFileError when
// another user than the caller and root could have written the file or replaced it.
OutsideFileContent ReadOutsideFileWithStatus(const QString& fileName, qint64 maximalSize,
                                             Writers writers);
