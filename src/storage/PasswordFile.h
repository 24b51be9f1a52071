#pragma once
// Files of passwords: written whole or not at all, and readable by their owner only.

#include "storage/SafeFile.h"

// Replaces fileName with text as UTF-8 without a byte-order mark (zero bytes for an
// empty text). Throws FileWriteError naming the file and the reason.
void WritePasswordFile(const QString& fileName, const QString& text);
