#pragma once
// The lengths the system takes in a path, checked before any step of it is taken:
// a path walked one name at a time from open folders would otherwise go on where
// the kernel's own lookup stops, at any depth.

#include <QByteArray>

// ENAMETOOLONG when the path, with its terminating zero, is longer than PATH_MAX
// bytes or one of its names is longer than NAME_MAX bytes; 0 otherwise.
int PathLengthError(const QByteArray& path);
