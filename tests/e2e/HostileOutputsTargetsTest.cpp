// Output files that are not plain files, or cannot take the batch: pipes, devices,
// folders, names that are not UTF-8, size limits, full disks, readers that stop
// early and signals mid-write. A pipe or a device is written in place, never
// replaced; whatever cannot be written is reported with the file's name and the
// system's reason, exit 1.

#include "FileMode.h"
#include "HostileOutputsFixture.h"
#include "Users.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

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

// A signal in the middle of writing a large batch ends the run and leaves no file
// behind, neither the target nor a temporary one: caught while the batch's file is
// open in the folder, seen through /proc.
TEST_F(HostileOutputsTest, ASignalDuringTheWriteLeavesNoFileBehind) {
    // 60 pass phrases of a hundred words of 10,000 characters: 60 MB, some time to
    // write (a text setting is far shorter).
    m_program.Folder().Write(QStringLiteral("Words/long.wordlist"), QByteArray(10000, 'w'));
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nGeneratorType=2\r\nNumberOfPasswords=60\r\n"
                             "NumberOfWords=100\r\nWordDelimiter=\"\"\r\n"
                             "WordListName=long\r\n");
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
// size: many phrases of long words, or a list with a huge word. (A custom format is
// capped far below what could reach that size.)
TEST_F(HostileOutputsTest, AHugeBatchIsRefusedUpFront) {
    m_program.Folder().Write(QStringLiteral("Words/huge.wordlist"), QByteArray(700000, 'w'));
    m_program.Folder().Write(QStringLiteral("Words/long.wordlist"), QByteArray(1000, 'w'));
    const struct {
        const char* name;
        QByteArray settings;
        const char* megabytes;
    } cases[] = {
        {"ManyLongWords",
         "[General]\r\nGeneratorType=2\r\nNumberOfPasswords=1000\r\nNumberOfWords=100\r\n"
         "WordListName=long\r\n",
         "96"},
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

// A settings folder longer than any path the system takes is refused as soon as the
// expansion passes that length, and the settings stay beside the program: a deep
// HOME, a long path, a template of repeated macros.
TEST_F(HostileOutputsTest, ASettingsFolderBeyondThePathLimitIsRefusedNamingStorageIni) {
    const struct {
        const char* name;
        QByteArray storageIni;
        const char* home; // a shell expression
    } cases[] = {
        {"DeepHome", "%HOME%", "$PWD$(printf '/a%.0s' $(seq 65000))"},
        {"LongPath", "/" + QByteArray(200000, 'a'), "$HOME"},
        {"RepeatedMacros", QByteArray("#APPDIR#").repeated(131072), "$HOME"},
    };
    const QString storageIni =
        QFileInfo(m_program.FilePath(QStringLiteral("Storage.ini"))).absoluteFilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_program.Folder().Write(QStringLiteral("Storage.ini"), c.storageIni);
        QFile::remove(m_program.FilePath(QStringLiteral("Settings.ini")));
        const ProgramRun run = RunScript(
            QStringLiteral("HOME=\"%1\" exec ./brindle --stdout").arg(QLatin1String(c.home)));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err,
                  QStringLiteral("brindle: warning: Cannot use \"%1\": File name too long; the "
                                 "settings stay beside the program.\n")
                      .arg(QFileInfo(storageIni).canonicalFilePath())
                      .toUtf8());
        EXPECT_EQ(run.out.count('\n'), 5);
        EXPECT_TRUE(QFileInfo::exists(m_program.FilePath(QStringLiteral("Settings.ini"))));
        EXPECT_FALSE(QFileInfo::exists(m_program.FilePath(QStringLiteral("a"))));
    }
}

} // namespace
