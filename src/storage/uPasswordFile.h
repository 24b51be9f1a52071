#pragma once
// Files of passwords: written whole or not at all, and readable by their owner only.

#include <QString>
#include <stdexcept>

class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Replaces fileName with text as UTF-8 without a byte-order mark. The new content
// is written beside the target and renamed over it, so a failure leaves any earlier
// file exactly as it was. Throws FileWriteError naming the file and the reason.
void WritePasswordFile(const QString& fileName, const QString& text);
