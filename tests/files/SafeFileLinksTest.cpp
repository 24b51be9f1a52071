// Links and shared folders: a link is followed where the kernel's protection would
// follow it, and what another user planted in a sticky folder is never written.
#include "CaseTables.h"
#include "FileMode.h"
#include "SafeFileFixture.h"
#include "TempFolder.h"
#include "Users.h"
#include "files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A link "shared/pw.txt" -> "../victim.txt", optionally through "shared/hop".
struct LinkCase {
    const char* name;
    // The whole mode, sticky bit included: 01777 is sticky and writable by all, 01775 sticky but
    // closed to others.
    unsigned folderMode; // of "shared"
    uid_t folderOwner;
    // The owner of "pw.txt" itself, the name handed to the write.
    uid_t linkOwner;
    // Empty when "pw.txt" points straight at the victim.
    std::optional<uid_t> hopOwner; // a second link in between, and its owner
    // When false, the write has to be refused and the victim keeps its content and mode.
    bool followed;
};

// Holds because the test skips itself for any other user, so a link owned by 0 is the writer's
// own.
constexpr uid_t kRunning = 0; // the tests that give links away run as root

// Found by GoogleTest through the argument's type, so a failing case is shown by its fields. The
// optional owner is reduced to whether there is a hop.
void PrintTo(const LinkCase& c, std::ostream* out) {
    PrintCase(out, c.name, "folderMode", c.folderMode, "folderOwner", c.folderOwner, "linkOwner",
              c.linkOwner, "hasHop", c.hopOwner.has_value(), "followed", c.followed);
}

class LinkTest : public testing::TestWithParam<LinkCase> {
protected:
    // The target is stored as text and resolved from the link's own folder, so "../victim.txt"
    // inside "shared" names the file beside "shared". The owner is set with lchown, because chown
    // would follow the link and give away the victim instead.
    void MakeLink(const char* name, const char* target, uid_t owner) const {
        const QByteArray link = Bytes(m_folder.FilePath(QLatin1String(name)));
        ASSERT_EQ(symlink(target, link.constData()), 0);
        ASSERT_EQ(lchown(link.constData(), owner, owner), 0);
    }

    TempFolder m_folder;
};

TEST_P(LinkTest, FollowedWhereTheKernelsProtectionWouldFollowIt) {
    const LinkCase& c = GetParam();
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a link away needs root";
    }
    m_folder.Write(QStringLiteral("victim.txt"), "victim");
    const QString victim = m_folder.FilePath(QStringLiteral("victim.txt"));
    // Set explicitly so that the umask has no say: a followed write must narrow 0644 to 0600, and
    // a refused one must leave it.
    ASSERT_EQ(chmod(Bytes(victim).constData(), 0644), 0);
    const QString shared = m_folder.FilePath(QStringLiteral("shared"));
    ASSERT_EQ(mkdir(Bytes(shared).constData(), 0700), 0);
    // With a hop the chain is pw.txt -> hop -> ../victim.txt. The first link may then belong to
    // the user running and the second to somebody else, which shows whether links after the first
    // are checked too.
    if (c.hopOwner) {
        MakeLink("shared/hop", "../victim.txt", *c.hopOwner);
        MakeLink("shared/pw.txt", "hop", c.linkOwner);
    } else {
        MakeLink("shared/pw.txt", "../victim.txt", c.linkOwner);
    }
    ASSERT_EQ(chown(Bytes(shared).constData(), c.folderOwner, c.folderOwner), 0);
    // The mode is set by chmod because mkdir's is cut by the umask: under 022, a requested 0777
    // would become 0755 and the folder would not be shared at all.
    ASSERT_EQ(chmod(Bytes(shared).constData(), c.folderMode), 0);
    const QString link = m_folder.FilePath(QStringLiteral("shared/pw.txt"));

    const std::optional<QString> error = Write(link, kOwnerOnly);

    if (c.followed) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(m_folder.Read(QStringLiteral("victim.txt")), kNewContent);
        EXPECT_EQ(PosixMode(victim), 0600u);
    } else {
        // The message names the path the caller gave, also when the hop is the link that was
        // refused.
        EXPECT_EQ(error, Refusal(link, "it is a link made by another user in a folder that "
                                       "everyone may write to, and such a link is not followed"));
        EXPECT_EQ(m_folder.Read(QStringLiteral("victim.txt")), QByteArray("victim"));
        EXPECT_EQ(PosixMode(victim), 0644u);
    }
    // A write that renamed its new file over the given name would have replaced the link by a
    // regular file.
    EXPECT_EQ(LinkText(link), c.hopOwner ? QByteArray("hop") : QByteArray("../victim.txt"))
        << "the link stays a link";
    // A temporary file could be left beside the victim or beside the link, so both folders are
    // listed.
    EXPECT_EQ(Entries(m_folder.Path()),
              (QStringList{QStringLiteral("shared"), QStringLiteral("victim.txt")}));
    EXPECT_EQ(Entries(shared), c.hopOwner
                                   ? (QStringList{QStringLiteral("hop"), QStringLiteral("pw.txt")})
                                   : QStringList{QStringLiteral("pw.txt")});
}

// A refusal takes three things together: a sticky folder, writable by all, and a link whose owner
// is neither the user running nor the folder's owner. The second row has all three (01777, folder
// of 0, link of kNobody). Taking away the sticky bit (0777), the write right of others (01775) or
// the foreign owner (a folder of kNobody) makes the link followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTest,
    testing::Values(
        LinkCase{"OwnLinkInASharedFolder", 01777, kNobody, kRunning, {}, true},
        LinkCase{"AnothersLinkInASharedFolder", 01777, kRunning, kNobody, {}, false},
        LinkCase{"TheFolderOwnersLinkInItsSharedFolder", 01777, kNobody, kNobody, {}, true},
        LinkCase{"AnothersLinkInAFolderThatIsNotSticky", 0777, kRunning, kNobody, {}, true},
        LinkCase{"AnothersLinkInAStickyFolderNotWritableByAll", 01775, kRunning, kNobody, {}, true},
        LinkCase{"AnothersLinkFurtherDownTheChain", 01777, kRunning, kRunning, kNobody, false}),
    CaseName);

TEST(WriteFileSafelyTest, ADanglingLinkIsFollowedToTheFileItNames) {
    TempFolder folder;
    const QString link = folder.FilePath(QStringLiteral("out.txt"));
    // The target is relative and does not exist yet, so the file has to be made in the link's
    // folder, not in the working directory of the test.
    ASSERT_TRUE(QFile::link(QStringLiteral("made.txt"), link));
    EXPECT_EQ(Write(link, kPlain), std::nullopt);
    EXPECT_EQ(folder.Read(QStringLiteral("made.txt")), kNewContent);
    // No earlier file lends its mode, so the new one gets the mode of a new file, 0600.
    EXPECT_EQ(PosixMode(folder.FilePath(QStringLiteral("made.txt"))), 0600u);
    EXPECT_EQ(LinkText(link), QByteArray("made.txt"));
    EXPECT_EQ(Entries(folder.Path()),
              (QStringList{QStringLiteral("made.txt"), QStringLiteral("out.txt")}));
}

// A link standing for a folder of the path, "shared/dir" -> "../victim": the same
// rule as for the last name.
TEST(WriteFileSafelyTest, ALinkInAFolderOfThePathIsFollowedByTheSameRule) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a link away needs root";
    }
    // The shared folder is root's and has mode 01777 in both cases, so the link's owner alone
    // decides.
    const struct {
        const char* name;
        uid_t linkOwner;
        bool followed;
    } cases[] = {{"TheUsersOwnLink", 0, true}, {"AnotherUsersLink", kNobody, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(mkdir(Bytes(folder.FilePath(QStringLiteral("victim"))).constData(), 0755), 0);
        folder.Write(QStringLiteral("victim/important.conf"), "important");
        const QByteArray shared = Bytes(folder.FilePath(QStringLiteral("shared")));
        ASSERT_EQ(mkdir(shared.constData(), 0700), 0);
        // Sets the mode apart from mkdir, whose mode the umask would cut.
        ASSERT_EQ(chmod(shared.constData(), 01777), 0);
        ASSERT_EQ(symlink("../victim", (shared + "/dir").constData()), 0);
        ASSERT_EQ(lchown((shared + "/dir").constData(), c.linkOwner, c.linkOwner), 0);
        // The last name is a regular file of the user running. Only the link in the middle of the
        // path can cause a refusal.
        const QString target = folder.FilePath(QStringLiteral("shared/dir/important.conf"));

        const std::optional<QString> error = Write(target, kOwnerOnly);

        if (c.followed) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(folder.Read(QStringLiteral("victim/important.conf")), kNewContent);
        } else {
            // The reason speaks of the link, but the name quoted is the whole path as given, not
            // "shared/dir".
            EXPECT_EQ(error, Refusal(target, "it is a link made by another user in a folder "
                                             "that everyone may write to, and such a link is "
                                             "not followed"));
            EXPECT_EQ(folder.Read(QStringLiteral("victim/important.conf")),
                      QByteArray("important"));
        }
        // The new content is prepared for the folder behind the link, so that is where a forgotten
        // temporary file would show.
        EXPECT_EQ(Entries(folder.FilePath(QStringLiteral("victim"))),
                  QStringList{QStringLiteral("important.conf")});
    }
}

// What another user left in a sticky folder that everyone may write to is not
// written, whatever kind it is; what the user running or the folder's owner left is.
TEST(WriteFileSafelyTest, AFileOrPipePlantedByAnotherUserInASharedFolderIsRefused) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a file away needs root";
    }
    // The third and fourth rows are the two exceptions: a file of the user running, and a file
    // whose owner also owns the folder.
    const struct {
        const char* name;
        bool pipe;
        uid_t owner;
        uid_t folderOwner;
        bool written;
    } cases[] = {
        {"AnotherUsersFile", false, kNobody, 0, false},
        {"AnotherUsersPipe", true, kNobody, 0, false},
        {"TheUsersOwnFile", false, 0, 0, true},
        {"TheFolderOwnersFile", false, kNobody, kNobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QByteArray shared = Bytes(folder.FilePath(QStringLiteral("shared")));
        ASSERT_EQ(mkdir(shared.constData(), 0700), 0);
        const QByteArray planted = shared + "/out.txt";
        int reader = -1;
        if (c.pipe) {
            ASSERT_EQ(mkfifo(planted.constData(), 0666), 0);
            // Opened before the write and without blocking, so that it returns although no writer
            // is there. With a reader in place a writer could open the pipe at once, and bytes
            // written by mistake would be seen below.
            reader = open(planted.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
        } else {
            // Left empty, so that any byte written by mistake shows.
            folder.Write(QStringLiteral("shared/out.txt"), "");
        }
        ASSERT_EQ(chown(planted.constData(), c.owner, c.owner), 0);
        // Everybody may write to the file itself, so its own mode gives no ground for a refusal.
        ASSERT_EQ(chmod(planted.constData(), 0666), 0);
        ASSERT_EQ(chown(shared.constData(), c.folderOwner, c.folderOwner), 0);
        // The folder is shared only after everything in it is in place. The chmod also puts back
        // the write bits that the umask would take from a mode given to mkdir.
        ASSERT_EQ(chmod(shared.constData(), 01777), 0);
        const QString target = QString::fromUtf8(planted);

        const std::optional<QString> error = Write(target, kOwnerOnly);

        if (c.written) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(folder.Read(QStringLiteral("shared/out.txt")), kNewContent);
            // The file had 0666, so 0600 shows that the owner-only option also narrows a file
            // found in a shared folder.
            EXPECT_EQ(PosixMode(target), 0600u);
        } else {
            EXPECT_EQ(error, Refusal(target, "it belongs to another user in a folder that "
                                             "everyone may write to, and such a file is not "
                                             "written to"));
            if (reader >= 0) {
                char byte = 0;
                // Without a writer the read returns 0, and with one that sent nothing it returns
                // -1. Only a byte that arrived gives 1.
                EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the pipe";
            } else {
                EXPECT_EQ(folder.Read(QStringLiteral("shared/out.txt")), QByteArray());
            }
            // A refusal does not take the file over either: it still belongs to whoever left it.
            EXPECT_EQ(StatusOf(target).st_uid, c.owner);
        }
        EXPECT_EQ(Entries(QString::fromUtf8(shared)), QStringList{QStringLiteral("out.txt")});
        if (reader >= 0) {
            close(reader);
        }
    }
}

} // namespace
