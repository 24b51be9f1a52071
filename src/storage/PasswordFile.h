#pragma once
// Files of passwords: written whole or not at all, and readable by their owner only.

#include "files/SafeFile.h"

#include <QByteArray>

// Replaces fileName with the bytes (zero bytes for none). Throws FileWriteError
// naming the file and the reason.
void WritePasswordFile(const QString& fileName, const QByteArray& utf8);
// The text as UTF-8 without a byte-order mark.
void WritePasswordFile(const QString& fileName, const QString& text);
