#pragma once
// A look at a shared library file before the dynamic loader maps it: a file cut
// short is mapped past its end and faults (SIGBUS) on first use, one for another
// processor is reported by the loader as a missing file, and a copy of another of
// our libraries loads a second set of the core's globals. Each is told apart here,
// in words, from the ELF header and program headers alone.

#include <QByteArray>
#include <QString>
#include <optional>

// Why the file cannot be the library whose SONAME (when it has one) is soname, or
// nothing when it may be loaded. The reason names no file: the caller does.
std::optional<QString> LibraryFileProblem(const QString& fileName, const QByteArray& soname);
