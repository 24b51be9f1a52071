#pragma once
// A path resolved one name at a time from open folder descriptors, as the kernel
// would resolve it, but with its protected_symlinks rule applied to every link on
// the way whatever the system's setting: nothing can be swapped in between a check
// and the open, because each step is taken from what was opened, not from a name.

#include "files/Descriptors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

// Why a path cannot be walked, in the user's words (the system's reason or a rule).
class PathWalkError final {
public:
    explicit PathWalkError(QString reason) : m_reason(std::move(reason)) {}
    const QString& Reason() const { return m_reason; }

private:
    QString m_reason;
};

// The folder that holds the last name of a path, open, and a handle (O_PATH) on
// what that name holds: never a link that was followed, and nothing opened for
// reading or writing yet, so that a pipe is not waited for and a device not acted on.
class PathWalk final {
public:
    // Throws PathWalkError when a folder on the way is missing or unreachable, or a
    // link was planted by another user in a folder that everyone may write to.
    explicit PathWalk(const QByteArray& path);
    PathWalk(const PathWalk&) = delete;
    PathWalk& operator=(const PathWalk&) = delete;

    bool Exists() const { return m_handle.Get() >= 0; }
    int Folder() const { return m_folder.Get(); }
    const QByteArray& Name() const { return m_name; }
    int Handle() const { return m_handle.Get(); }
    const struct stat& Status() const { return m_status; }
    const struct stat& FolderStatus() const { return m_folderStatus; }
    // Reached through a link in /proc that names no path (a pipe's, a socket's): the
    // kernel followed it, and the folder holds no name of it.
    bool ReachedThroughProcess() const { return m_throughProcess; }

    // The protected_regular and protected_fifos rule, applied to every kind: in a
    // folder that is sticky and writable by everyone, a file of another user who is
    // not the folder's owner was planted there, and is not written to.
    bool PlantedByAnother() const;

    // What the handle stands for, opened with flags (without O_CREAT): through
    // /proc/self/fd where it is mounted, so that no name is looked up again;
    // otherwise by the name, not following a link. -1 with errno on failure; the
    // caller compares device and inode when /proc was not there.
    int Open(int flags) const;

private:
    void Step(const QByteArray& name, bool last);

    Descriptor m_folder;
    struct stat m_folderStatus {};
    QByteArray m_name;
    Descriptor m_handle;
    struct stat m_status {};
    bool m_throughProcess = false;
    QList<QByteArray> m_left;
    int m_links = 0;
};

// A folder that is sticky and writable by everyone, as /tmp.
bool IsSharedFolder(const struct stat& folder);

// The same file: device and inode.
bool IsSameFile(const struct stat& one, const struct stat& other);

// The refusal for a link planted by another user, as PathWalk words it.
QString PlantedLinkReason();

#endif
