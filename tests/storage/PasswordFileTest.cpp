/*
 * Checks what WritePasswordFile leaves on the disk: the exact bytes, the permissions and owner of
 * the file, and nothing else beside it. Each test works in a TempFolder of its own and inspects
 * the result through Qt or directly through POSIX calls. The targets range from new and existing
 * files to a missing folder, a folder in the file's place and a named pipe, which has to be
 * written to rather than replaced.
 */
#include "storage/PasswordFile.h"

#include "FileMode.h"
#include "TempFolder.h"
#include "Users.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(WritePasswordFileTest, WritesUtf8WithoutByteOrderMark) {
    TempFolder folder;
    WritePasswordFile(folder.FilePath(QStringLiteral("out.txt")),
                      QString::fromUtf8("pa\xC3\xA9ss\r\nw\xF0\x9F\x94\x91rd"));
    // Compares bytes, not text: a byte order mark would add three bytes in front, and a line end
    // conversion would change the \r\n.
    EXPECT_EQ(folder.Read(QStringLiteral("out.txt")),
              QByteArray("pa\xC3\xA9ss\r\nw\xF0\x9F\x94\x91rd"));
}

TEST(WritePasswordFileTest, EmptyTextGivesZeroBytes) {
    TempFolder folder;
    // Content from before must be gone afterwards, so an empty text may not be treated as nothing
    // to write.
    folder.Write(QStringLiteral("out.txt"), "old content");
    WritePasswordFile(folder.FilePath(QStringLiteral("out.txt")), QString());
    EXPECT_EQ(folder.Read(QStringLiteral("out.txt")), QByteArray());
}

TEST(WritePasswordFileTest, NewAndReplacedFilesAreReadableByTheOwnerOnly) {
    TempFolder folder;
    const QString fresh = folder.FilePath(QStringLiteral("fresh.txt"));
    const QString replaced = folder.FilePath(QStringLiteral("replaced.txt"));
    folder.Write(QStringLiteral("replaced.txt"), "old");
    // Starts from 0644, so the 0600 expected below cannot simply be the old mode carried over.
    QFile::setPermissions(replaced, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    WritePasswordFile(fresh, QStringLiteral("x"));
    WritePasswordFile(replaced, QStringLiteral("y"));
    EXPECT_EQ(PosixMode(fresh), 0600u);
    EXPECT_EQ(PosixMode(replaced), 0600u);
    EXPECT_EQ(folder.Read(QStringLiteral("replaced.txt")), QByteArray("y"));
}

TEST(WritePasswordFileTest, FailureNamesTheFileAndLeavesNoTrace) {
    TempFolder folder;
    const QString missingFolder = folder.FilePath(QStringLiteral("missing/out.txt"));
    try {
        WritePasswordFile(missingFolder, QStringLiteral("secret"));
        // Reached when no exception came; without it the test would pass on a silent success, as
        // the message is compared in the handler alone.
        FAIL() << "writing into a missing folder succeeded";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("Cannot write \"%1\": No such file or directory").arg(missingFolder));
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(WritePasswordFileTest, AFolderInPlaceOfTheFileIsRefusedAndKept) {
    TempFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("target")));
    const QString target = folder.FilePath(QStringLiteral("target"));
    EXPECT_THROW(WritePasswordFile(target, QStringLiteral("secret")), FileWriteError);
    EXPECT_TRUE(QFileInfo(target).isDir());
    // Hidden entries are listed too, so a temporary file with a leading dot left by the refused
    // write would show up.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Root replacing a user's file in the user's own folder leaves it theirs; a user's
// file in a folder of root's becomes root's, so no secret of root's reaches them.
TEST(WritePasswordFileTest, RootReplacingAUsersFileHandsItBackOnlyInTheirFolder) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a file away needs root";
    }
    // The old file belongs to kNobody in both cases; the owner of the folder alone differs and
    // decides who owns the new file.
    const struct {
        const char* name;
        uid_t folderOwner;
        uid_t ownerAfter;
    } cases[] = {{"TheirFolder", kNobody, kNobody}, {"RootsFolder", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write(QStringLiteral("theirs.txt"), "old");
        const QByteArray path = QFile::encodeName(folder.FilePath(QStringLiteral("theirs.txt")));
        ASSERT_EQ(chown(path.constData(), kNobody, kNoGroup), 0);
        ASSERT_EQ(chmod(path.constData(), 0644), 0);
        // Comes after the file is set up and before the write, which has to see the folder's final
        // owner.
        ASSERT_EQ(chown(QFile::encodeName(folder.Path()).constData(), c.folderOwner, 0), 0);
        WritePasswordFile(folder.FilePath(QStringLiteral("theirs.txt")), QByteArray("secret"));
        // The word struct is needed because the function stat has the same name and hides the
        // type.
        struct stat status {};
        ASSERT_EQ(stat(path.constData(), &status), 0);
        EXPECT_EQ(status.st_uid, c.ownerAfter);
        // The group is kept in both cases, even where the owner changes to root; mode 0600 gives
        // that group no access.
        EXPECT_EQ(status.st_gid, kNoGroup);
        // The mask drops the file type bits from st_mode and keeps the permissions together with
        // the setuid, setgid and sticky bits, which must be clear.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(folder.Read(QStringLiteral("theirs.txt")), QByteArray("secret"));
        ASSERT_EQ(chown(QFile::encodeName(folder.Path()).constData(), 0, 0), 0);
    }
}

// The passwords reach the pipe's reader and no copy of them stays on the disk.
TEST(WritePasswordFileTest, APipeCarriesThePasswordsAndKeepsNoCopy) {
    TempFolder folder;
    const QByteArray pipe = QFile::encodeName(folder.FilePath(QStringLiteral("pipe")));
    // The umask applies to this mode; a usual 022 leaves 0644 whole, as the check at the end
    // expects.
    ASSERT_EQ(mkfifo(pipe.constData(), 0644), 0);
    // A reader already there, so the write need not wait for one.
    const int reader = open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WritePasswordFile(folder.FilePath(QStringLiteral("pipe")), QByteArray("a1\r\nb2"));
    char received[64] = {};
    // The six bytes wait in the pipe's buffer as long as this reader stays open, so they can be
    // read after the write has returned.
    const ssize_t size = read(reader, received, sizeof received);
    close(reader);
    // A failed read returns -1; taken as size 0, it ends in a plain mismatch instead of a negative
    // length.
    EXPECT_EQ(QByteArray(received, static_cast<qsizetype>(std::max<ssize_t>(size, 0))),
              QByteArray("a1\r\nb2"));
    struct stat status {};
    // Together with the unchanged mode, this shows that the pipe was not swapped for a regular
    // file. lstat would also report a symbolic link put in its place instead of following it.
    ASSERT_EQ(lstat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    // QDir::System is what makes Qt list a pipe; without it the expected entry would be missing.
    EXPECT_EQ(QDir(folder.Path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pipe")});
}

} // namespace
