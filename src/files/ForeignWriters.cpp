#include "files/ForeignWriters.h"

#ifdef Q_OS_UNIX
#include "files/PathWalk.h"

namespace {

bool IsTrustedOwner(uid_t owner, uid_t caller) {
    return owner == caller || owner == 0;
}

// Group and others alike: whether a group holds only the caller cannot be told
// for sure, so a group's write bit counts as another user's.
bool OthersMayWrite(const struct stat& status) {
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

QString ForeignWriterReason(const struct stat& file, const struct stat& folder, uid_t caller) {
    if (!IsTrustedOwner(file.st_uid, caller)) {
        return IsSharedFolder(folder)
                   ? QStringLiteral("it was left by another user in a folder that everyone may "
                                    "write to")
                   : QStringLiteral("it belongs to another user");
    }
    if (OthersMayWrite(file)) {
        return QStringLiteral("other users may write to it");
    }
    // The owner of a folder may rename anything in it, sticky or not.
    if (!IsTrustedOwner(folder.st_uid, caller)) {
        return QStringLiteral("its folder belongs to another user");
    }
    // The sticky bit keeps others from renaming a file that is not theirs.
    if (OthersMayWrite(folder) && (folder.st_mode & S_ISVTX) == 0) {
        return QStringLiteral("other users may replace it in its folder");
    }
    return {};
}

#endif
