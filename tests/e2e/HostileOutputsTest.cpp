// Output files as an attacker or an unlucky user leaves them: pipes, devices, links
// planted in shared folders, names that are not UTF-8, size limits and full disks.
// A pipe or a device is written in place, never replaced; whatever cannot be
// written is reported with the file's name and the system's reason, exit 1.

#include "FileMode.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// The default batch as --file writes it: five passwords, CR LF between them.
const QRegularExpression kDefaultBatch(
    QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r\\n){4}[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));

bool IsRoot() {
    return geteuid() == 0;
}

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
    // Nobody first, whose Settings.ini root can read afterwards.
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "as nobody" : "as root");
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

} // namespace
