// Output files that another user, nobody, plants in a folder everyone may write to
// (links, files, pipes, and a race between them), and the modes that keep a new
// settings folder from other users: refused, and nothing reaches them.

#include "FileMode.h"
#include "HostileOutputsFixture.h"
#include "Users.h"

#include <QSet>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(HostileOutputsTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (!IsRoot()) {
        GTEST_SKIP() << "planting another user's link needs root";
    }
    m_program.Folder().Write(QStringLiteral("victim.txt"), "victim");
    const QByteArray shared = Bytes(m_program.FilePath(QStringLiteral("shared")));
    ASSERT_EQ(mkdir(shared.constData(), 0700), 0);
    ASSERT_EQ(chmod(shared.constData(), 01777), 0);
    const QByteArray link = shared + "/pw.txt";
    ASSERT_EQ(symlink("../victim.txt", link.constData()), 0);
    ASSERT_EQ(lchown(link.constData(), kNobody, kNobody), 0);

    const ProgramRun run =
        m_program.Run({QStringLiteral("--file"), QStringLiteral("shared/pw.txt")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot write \"shared/pw.txt\": it is a link made by "
                                  "another user in a folder that everyone may write to, and such "
                                  "a link is not followed\n"));
    EXPECT_EQ(m_program.Folder().Read(QStringLiteral("victim.txt")), QByteArray("victim"));
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(QDir(QString::fromUtf8(shared))
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pw.txt")});
}

TEST_F(HostileOutputsTest, NewSettingsFolderAndFileAreTheUsersAloneWhateverTheUmask) {
    m_program.Folder().Write(QStringLiteral("Storage.ini"), "#APPDIR#cfg/deeper");
    const ProgramRun run = RunScript(QStringLiteral("umask 000; exec ./brindle --stdout"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(PosixMode(m_program.FilePath(QStringLiteral("cfg"))), 0700u);
    EXPECT_EQ(PosixMode(m_program.FilePath(QStringLiteral("cfg/deeper"))), 0700u);
    EXPECT_EQ(PosixMode(m_program.FilePath(QStringLiteral("cfg/deeper/Settings.ini"))), 0600u);
}

// The shared folders that another user, nobody, plants things in: a sticky folder
// that everyone may write to, as /tmp is, inside the program's folder (which nobody
// may pass through). The kernel's own protection is not relied on: containers run
// with it off.
class SharedFolderTest : public HostileOutputsTest {
protected:
    void SetUp() override {
        HostileOutputsTest::SetUp();
        if (!IsRoot()) {
            GTEST_SKIP() << "playing another user needs root and the user nobody";
        }
        ASSERT_EQ(chmod(Folder().constData(), 0711), 0);
        ASSERT_EQ(mkdir(Shared().constData(), 0700), 0);
        ASSERT_EQ(chmod(Shared().constData(), 01777), 0);
    }

    QByteArray Folder() const { return Bytes(m_program.Folder().Path()); }
    QByteArray Shared() const { return Folder() + "/sticky"; }

    // A pipe of the given owner at path, with a reader of the test's that never blocks.
    int PipeWithReader(const QByteArray& path, uid_t owner) const {
        if (mkfifo(path.constData(), 0600) != 0 || chown(path.constData(), owner, owner) != 0 ||
            chmod(path.constData(), owner == 0 ? 0600 : 0666) != 0) {
            return -1;
        }
        return open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }

    // Everything a reader got so far.
    static QByteArray Received(int reader) {
        QByteArray bytes;
        char buffer[65536];
        for (ssize_t count = 0; (count = read(reader, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, count);
        }
        return bytes;
    }
};

// nobody swaps the name between a pipe of theirs and a link to a pipe of root's,
// as fast as the kernel lets them, while root writes to it again and again: no run
// writes, and no byte reaches either pipe.
TEST_F(SharedFolderTest, ASwapRaceNeverReachesAnotherUsersPipeOrRootsOwn) {
    const QByteArray rootsPipe = Folder() + "/roots.fifo";
    const QByteArray name = Shared() + "/out.txt";
    const QByteArray spare = Shared() + "/spare";
    const int rootsReader = PipeWithReader(rootsPipe, 0);
    const int theirReader = PipeWithReader(name, kNobody);
    ASSERT_GE(rootsReader, 0);
    ASSERT_GE(theirReader, 0);
    ASSERT_EQ(symlink(rootsPipe.constData(), spare.constData()), 0);
    ASSERT_EQ(lchown(spare.constData(), kNobody, kNoGroup), 0);

    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) {
            _exit(3);
        }
        for (;;) {
            renameat2(AT_FDCWD, name.constData(), AT_FDCWD, spare.constData(), RENAME_EXCHANGE);
        }
    }
    constexpr int kRuns = 100;
    QSet<QByteArray> refusals;
    int written = 0;
    for (int run = 0; run < kRuns; ++run) {
        const ProgramRun result =
            m_program.Run({QStringLiteral("--file"), QStringLiteral("sticky/out.txt")});
        if (result.exitCode == 0) {
            ++written;
        }
        refusals.insert(result.err);
    }
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);

    EXPECT_EQ(written, 0);
    EXPECT_EQ(Received(rootsReader), QByteArray());
    EXPECT_EQ(Received(theirReader), QByteArray());
    // Both sides of the swap were met, so the race was run.
    EXPECT_TRUE(refusals.contains(
        "brindle: Cannot write \"sticky/out.txt\": it is a link made by another user in a "
        "folder that everyone may write to, and such a link is not followed\n"))
        << QList<QByteArray>(refusals.cbegin(), refusals.cend()).join("|").toStdString();
    EXPECT_TRUE(refusals.contains(
        "brindle: Cannot write \"sticky/out.txt\": it belongs to another user in a folder that "
        "everyone may write to, and such a file is not written to\n"))
        << QList<QByteArray>(refusals.cbegin(), refusals.cend()).join("|").toStdString();
    close(rootsReader);
    close(theirReader);
}

// nobody's link "sticky/dir" to a folder of root's: the path walks through it, and
// the rule for links holds there as for the last name.
TEST_F(SharedFolderTest, ALinkInAFolderOfThePathIsNotFollowed) {
    const QByteArray victim = Folder() + "/victim";
    ASSERT_EQ(mkdir(victim.constData(), 0755), 0);
    m_program.Folder().Write(QStringLiteral("victim/important.conf"), "root's settings");
    ASSERT_EQ(symlink(victim.constData(), (Shared() + "/dir").constData()), 0);
    ASSERT_EQ(lchown((Shared() + "/dir").constData(), kNobody, kNoGroup), 0);

    const ProgramRun run =
        m_program.Run({QStringLiteral("--file"), QStringLiteral("sticky/dir/important.conf")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot write \"sticky/dir/important.conf\": it is a "
                                  "link made by another user in a folder that everyone may write "
                                  "to, and such a link is not followed\n"));
    EXPECT_EQ(m_program.Folder().Read(QStringLiteral("victim/important.conf")),
              QByteArray("root's settings"));
    EXPECT_EQ(QDir(QString::fromUtf8(victim))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("important.conf")});
}

// What nobody planted for root's batch: an empty file open to all, a pipe with
// nobody's reader. Refused, and nothing reaches nobody.
TEST_F(SharedFolderTest, FilesAndPipesPlantedByAnotherUserAreRefused) {
    const struct {
        const char* name;
        bool pipe;
    } cases[] = {{"pw.txt", false}, {"out.txt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray planted = Shared() + '/' + c.name;
        int reader = -1;
        if (c.pipe) {
            reader = PipeWithReader(planted, kNobody);
            ASSERT_GE(reader, 0);
        } else {
            m_program.Folder().Write(QStringLiteral("sticky/") + QLatin1String(c.name), "");
            ASSERT_EQ(chown(planted.constData(), kNobody, kNoGroup), 0);
            ASSERT_EQ(chmod(planted.constData(), 0666), 0);
        }

        const ProgramRun run = m_program.Run(
            {QStringLiteral("--file"), QStringLiteral("sticky/") + QLatin1String(c.name)});

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QByteArray("brindle: Cannot write \"sticky/") + c.name +
                               "\": it belongs to another user in a folder that everyone may "
                               "write to, and such a file is not written to\n");
        const struct stat after = StatusOf(planted);
        EXPECT_EQ(after.st_uid, kNobody);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        if (reader >= 0) {
            EXPECT_EQ(Received(reader), QByteArray());
            close(reader);
        } else {
            EXPECT_EQ(after.st_size, 0);
        }
    }
    // Root's own file there is root's to replace.
    const ProgramRun own =
        m_program.Run({QStringLiteral("--file"), QStringLiteral("sticky/own.txt")});
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_TRUE(IsDefaultBatch(m_program.Folder().Read(QStringLiteral("sticky/own.txt"))));
    EXPECT_EQ(StatusOf(Shared() + "/own.txt").st_uid, 0u);
}

} // namespace
