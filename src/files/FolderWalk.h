#pragma once
// Making the missing folders of a path, one name at a time from the folder opened
// before it: a deep path costs neither stack nor a copy of the path per level.

#include <QByteArray>

#ifdef Q_OS_UNIX
#include <sys/types.h>

// Makes every folder of path that is missing, with mode (whatever the umask). 0
// when they all exist afterwards; otherwise the system's error number:
// ENAMETOOLONG, before anything is made, for a path or a name longer than the
// system takes.
int CreateFolderPath(const QByteArray& path, mode_t mode);

#endif
