#pragma once
// What the safe-writing tests share: the bytes written, how a write fails, and what
// a folder and a link hold afterwards.

#include "files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <climits>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

inline const QByteArray kNewContent = "new content";

constexpr SafeFileOptions kPlain{};
constexpr SafeFileOptions kOwnerOnly{.CreateFolder = false, .OwnerOnly = true};
constexpr SafeFileOptions kCreateFolder{.CreateFolder = true, .OwnerOnly = false};

inline QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

inline struct stat StatusOf(const QString& path) {
    struct stat status {};
    if (lstat(Bytes(path).constData(), &status) != 0) {
        throw std::runtime_error("cannot stat " + path.toStdString());
    }
    return status;
}

// What a link says, or nothing when it is no link.
inline QByteArray LinkText(const QString& path) {
    char text[PATH_MAX];
    const ssize_t size = readlink(Bytes(path).constData(), text, sizeof text);
    return size < 0 ? QByteArray() : QByteArray(text, size);
}

// The error message, or nothing when the write succeeded.
inline std::optional<QString> Write(const QString& fileName, const SafeFileOptions& options) {
    try {
        WriteFileSafely(fileName, kNewContent, options);
        return std::nullopt;
    } catch (const FileWriteError& error) {
        return error.Message();
    }
}

inline QString Refusal(const QString& fileName, const char* reason) {
    return QStringLiteral("Cannot write \"%1\": %2").arg(fileName, QLatin1String(reason));
}

// Every entry of the folder, dot files included, by name.
inline QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
