#pragma once
// Files of passwords: a regular file written whole or not at all, readable by its
// owner only; a pipe or a device written in place (files/SafeFile.h).

#include "files/SafeFile.h"

#include <QByteArray>

// Writes the bytes (zero bytes for none) to fileName. Throws FileWriteError naming
// the file and the reason.
void WritePasswordFile(const QString& fileName, const QByteArray& utf8);
// The text as UTF-8 without a byte-order mark.
void WritePasswordFile(const QString& fileName, const QString& text);
