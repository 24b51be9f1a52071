#pragma once
// File names as the system hands them over: bytes, usually UTF-8 but not always.
// Bytes that are not UTF-8 travel inside a QString as the lone surrogates
// U+DC80..U+DCFF (the "surrogateescape" scheme), so that every name, whatever its
// bytes, reaches the file system exactly as it was given.

#include <QByteArray>
#include <QString>

// The bytes as text: UTF-8 sequences decoded, every other byte escaped.
QString FileNameFromBytes(const QByteArray& bytes);
// Reverses FileNameFromBytes: escaped bytes come back as they were, the rest as UTF-8.
QByteArray FileNameToBytes(const QString& name);
// The name for a message: an escaped byte is shown as \xNN.
QString PrintableFileName(const QString& name);
