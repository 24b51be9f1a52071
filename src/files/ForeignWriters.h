#pragma once
// The read rule that matches the write rule: a file that decides what passwords look
// like (Settings.ini, a profile) is read only when nobody but its reader and root
// could have written it or swapped it in its folder, as ssh's StrictModes asks of
// its keys. Decided from what was opened (fstat), never from a name.

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>

// Why another user than caller and root could have written the file, or replaced it
// in the folder that holds it; empty when nobody could.
QString ForeignWriterReason(const struct stat& file, const struct stat& folder, uid_t caller);

#endif
