// Output files as an attacker or an unlucky user leaves them: pipes, devices, links
// planted in shared folders, names that are not UTF-8, size limits and full disks.
// A pipe or a device is written in place, never replaced; whatever cannot be
// written is reported with the file's name and the system's reason, exit 1.

#include "FileMode.h"
#include "ProgramFolder.h"
#include "Users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The default batch as --file writes it: five passwords, CR LF between them.
const QRegularExpression kDefaultBatch(
    QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r\\n){4}[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));

QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

struct stat StatusOf(const QByteArray& path) {
    struct stat status {};
    if (lstat(path.constData(), &status) != 0) {
        throw std::runtime_error("cannot stat " + path.toStdString());
    }
    return status;
}

bool IsDefaultBatch(const QByteArray& bytes) {
    return kDefaultBatch.match(QString::fromLatin1(bytes)).hasMatch();
}

class HostileOutputsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }

    // Runs a bash script in the program's folder, with no display and LANG=C: for
    // what QProcess cannot hand over (bytes that are not UTF-8, limits, redirections).
    ProgramRun RunScript(const QString& script) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"}) {
            environment.remove(QLatin1String(name));
        }
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_program.Folder().Path());
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // The folder's entries that look like a temporary file left behind ("name.XXXXXX").
    QStringList TemporaryFiles() const {
        static const QRegularExpression temporary(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
        return QDir(m_program.Folder().Path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .filter(temporary);
    }

    ProgramFolder m_program;
};

TEST_F(HostileOutputsTest, APipeGetsTheBatchAndStaysAPipe) {
    const QString pipe = m_program.FilePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(Bytes(pipe).constData(), 0644), 0);
    QProcess reader;
    reader.start(QStringLiteral("cat"), {pipe});
    ASSERT_TRUE(reader.waitForStarted());

    const ProgramRun run = m_program.Run({QStringLiteral("--file"), QStringLiteral("pipe")});

    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    const QByteArray received = reader.readAllStandardOutput();
    EXPECT_TRUE(IsDefaultBatch(received)) << received.toStdString();
    EXPECT_TRUE(S_ISFIFO(StatusOf(Bytes(pipe)).st_mode));
    EXPECT_EQ(PosixMode(pipe), 0644u);
}

// A link to the run's own standard output, as /dev/stdout is: a link in /proc that
// names a pipe, not a path.
TEST_F(HostileOutputsTest, ALinkToStandardOutputWritesToIt) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/fd/1"),
                            m_program.FilePath(QStringLiteral("stdout"))));
    const ProgramRun run = m_program.Run({QStringLiteral("--file"), QStringLiteral("stdout")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_TRUE(IsDefaultBatch(run.out)) << run.out.toStdString();
}

// A copy of /dev/null, in a folder that both users may write: written in place by
// each, never replaced by a file of passwords.
TEST_F(HostileOutputsTest, ADeviceNodeIsWrittenInPlace) {
    if (!IsRoot()) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const QByteArray null = Bytes(m_program.FilePath(QStringLiteral("null")));
    ASSERT_EQ(mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(chmod(null.constData(), 0666), 0);
    // Nobody first, whose Settings.ini root does not read: each run starts without one.
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "as nobody" : "as root");
        QFile::remove(m_program.FilePath(QStringLiteral("Settings.ini")));
        const ProgramRun run =
            m_program.Run({QStringLiteral("--file"), QStringLiteral("null")}, {}, asNobody);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QByteArray());
        const struct stat status = StatusOf(null);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        EXPECT_EQ(status.st_rdev, makedev(1, 3));
        EXPECT_EQ(status.st_mode & 07777, 0666u);
        EXPECT_EQ(status.st_uid, 0u);
    }
}

TEST_F(HostileOutputsTest, WhatIsNeitherAFileNorAPipeNorADeviceIsRefused) {
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<int(const QByteArray&)> make;
        const char* error;
    };
    const Case cases[] = {
        {"folder", false, [](const QByteArray& path) { return mkdir(path.constData(), 0755); },
         "brindle: Cannot write \"folder\": it is a folder\n"},
        {"disk", true,
         [](const QByteArray& path) {
             return mknod(path.constData(), S_IFBLK | 0660, makedev(7, 200));
         },
         "brindle: Cannot write \"disk\": it is a block device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !IsRoot()) {
            continue;
        }
        const QByteArray path = Bytes(m_program.FilePath(QLatin1String(c.name)));
        ASSERT_EQ(c.make(path), 0);
        const mode_t kind = StatusOf(path).st_mode & S_IFMT;
        const ProgramRun run = m_program.Run({QStringLiteral("--file"), QLatin1String(c.name)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QByteArray(c.error));
        EXPECT_EQ(StatusOf(path).st_mode & S_IFMT, kind);
    }
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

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

TEST_F(HostileOutputsTest, ANameThatIsNotUtf8IsUsedByteForByte) {
    const ProgramRun made = RunScript(QStringLiteral("exec ./brindle --file \"$(printf "
                                                     "'caf\\351.txt')\""));
    EXPECT_EQ(made.exitCode, 0);
    EXPECT_EQ(made.err, QByteArray());
    const QByteArray folder = Bytes(m_program.Folder().Path());
    EXPECT_EQ(StatusOf(folder + "/caf\xE9.txt").st_size, 5 * 10 + 4 * 2);
    struct stat replaced {};
    EXPECT_NE(lstat((folder + "/caf\xEF\xBF\xBD.txt").constData(), &replaced), 0);
    // Qt's own names cannot reach this one: the folder's removal would leave it.
    unlink((folder + "/caf\xE9.txt").constData());

    const ProgramRun failed = RunScript(QStringLiteral("exec ./brindle --file \"$(printf "
                                                       "'missing/caf\\351.txt')\""));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, QByteArray("brindle: Cannot write \"missing/caf\\xE9.txt\": No such "
                                     "file or directory\n"));
}

TEST_F(HostileOutputsTest, AFileSizeLimitFailsTheWriteWithItsReason) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n");
    const ProgramRun run = RunScript(QStringLiteral("ulimit -f 1; exec ./brindle --file out.txt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot write \"out.txt\": File too large\n"));
    EXPECT_FALSE(QFileInfo::exists(m_program.FilePath(QStringLiteral("out.txt"))));
    EXPECT_EQ(TemporaryFiles(), QStringList());
}

TEST_F(HostileOutputsTest, AFullStandardOutputIsReported) {
    const ProgramRun run = RunScript(QStringLiteral("exec ./brindle --stdout > /dev/full"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("standard output")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("No space left on device")) << run.err.toStdString();
}

// A reader that stops early ends the run as it ends any filter: by SIGPIPE (status
// 141 in the shell), without a word, also when the shell had the signal ignored.
TEST_F(HostileOutputsTest, AReaderThatStopsEarlyEndsTheRunQuietly) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n");
    for (const char* ignored : {"", "trap '' PIPE; "}) {
        SCOPED_TRACE(ignored);
        const ProgramRun run = RunScript(
            QLatin1String(ignored) +
            QStringLiteral("./brindle --stdout | head -c 1 >/dev/null; echo ${PIPESTATUS[0]}"));
        EXPECT_EQ(run.out, QByteArray("141\n"));
        EXPECT_EQ(run.err, QByteArray());
    }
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

// A signal in the middle of writing a large batch ends the run and leaves no file
// behind, neither the target nor a temporary one: caught while the batch's file is
// open in the folder, seen through /proc.
TEST_F(HostileOutputsTest, ASignalDuringTheWriteLeavesNoFileBehind) {
    // 60 passwords of a million characters each: 60 MB, some time to write.
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nNumberOfPasswords=60\r\nUseCustomFormat=1\r\n"
                             "CustomFormat=" +
                                 QByteArray(1000000, 'x') + "\r\n");
    const QString folder = QFileInfo(m_program.Folder().Path()).canonicalFilePath();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        bool caught = false;
        // The write lasts long enough to be caught at once; a few runs in reserve.
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(m_program.Folder().Path());
            process.start(m_program.FilePath(QStringLiteral("brindle")),
                          {QStringLiteral("--file"), QStringLiteral("out.txt")});
            ASSERT_TRUE(process.waitForStarted());
            const auto pid = static_cast<pid_t>(process.processId());
            const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
            QElapsedTimer timer;
            timer.start();
            // Polled each millisecond while it runs.
            while (!caught && !process.waitForFinished(1) && timer.elapsed() < 30000) {
                for (const QFileInfo& fd : descriptors.entryInfoList(
                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
                    // The batch's file: a temporary name, or none yet ("#inode (deleted)").
                    const QString target = fd.symLinkTarget();
                    const QString name = target.mid(folder.size() + 1);
                    if (target.startsWith(folder + QLatin1Char('/')) &&
                        (name.startsWith(QLatin1String("out.txt")) ||
                         name.startsWith(QLatin1Char('#')))) {
                        caught = kill(pid, signal) == 0;
                        break;
                    }
                }
            }
            ASSERT_TRUE(process.waitForFinished(30000));
            if (caught) {
                EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
            }
            QStringList left =
                QDir(m_program.Folder().Path())
                    .entryList({QStringLiteral("out.txt*"), QStringLiteral("Settings.ini.*")},
                               QDir::AllEntries | QDir::Hidden | QDir::System);
            if (!caught) {
                left.removeAll(QStringLiteral("out.txt")); // finished before it was caught
                QFile::remove(m_program.FilePath(QStringLiteral("out.txt")));
            }
            EXPECT_EQ(left, QStringList());
        }
        EXPECT_TRUE(caught) << "the write was never caught under way";
    }
}

// A batch that could exceed 64 MiB is refused before a password is drawn, with its
// size: a custom format of a million literals, or a list with a huge word.
TEST_F(HostileOutputsTest, AHugeBatchIsRefusedUpFront) {
    m_program.Folder().Write(QStringLiteral("Words/huge.wordlist"), QByteArray(700000, 'w'));
    const struct {
        const char* name;
        QByteArray settings;
        const char* megabytes;
    } cases[] = {
        {"CustomFormat",
         "[General]\r\nNumberOfPasswords=1000\r\nUseCustomFormat=1\r\nCustomFormat=" +
             QByteArray(1000000, '{') + "\r\n",
         "954"},
        {"HugeWord",
         "[General]\r\nGeneratorType=2\r\nNumberOfPasswords=1\r\nNumberOfWords=100\r\n"
         "WordListName=huge\r\n",
         "67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_program.Folder().Write(QStringLiteral("Settings.ini"), c.settings);
        for (const char* output : {"--file", "--stdout"}) {
            QStringList arguments{QLatin1String(output)};
            if (QLatin1String(output) == QLatin1String("--file")) {
                arguments << QStringLiteral("out.txt");
            }
            const ProgramRun run = m_program.Run(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, QByteArray());
            EXPECT_EQ(run.err, QByteArray("brindle: A batch of these passwords may take up to ") +
                                   c.megabytes +
                                   " MiB, more than the 64 MiB a batch may take: make fewer or "
                                   "shorter passwords.\n");
        }
        EXPECT_FALSE(QFileInfo::exists(m_program.FilePath(QStringLiteral("out.txt"))));
    }
}

} // namespace
