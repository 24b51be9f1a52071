/*
 * Checks how WriteFileSafely treats what already stands at a name, how it fails, and which owner,
 * mode and name the result has. Tables of cases put something in a fresh folder, write the shared
 * content through Write and then compare message, type, mode and content. Pipes and sockets get a
 * reader on another thread, which has to be started before the write because the write waits for
 * it. Size limits and a change of user are applied in a child process, so that they do not reach
 * the other tests.
 */
#include "files/SafeFile.h"

#include "CaseTables.h"
#include "ChildProcess.h"
#include "FileMode.h"
#include "SafeFileFixture.h"
#include "TempFolder.h"
#include "Users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Everything that arrives on fd until its writer closes it, or what came within 10 s.
QByteArray ReadToEnd(int fd) {
    QByteArray bytes;
    // Fixed once for the whole read, so a writer that sends a little at a time cannot extend the
    // 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        // The time left is tested first, because poll takes a negative timeout as waiting without
        // end. A rest below one millisecond is cut to 0 and ends the loop as well.
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            // A count of 0 is the end: the writer has closed. EAGAIN means only that nothing is
            // there at the moment, so the loop waits again within the same deadline, while another
            // error ends it with the bytes so far.
            bytes.append(buffer, count);
        } else if (count == 0 || errno != EAGAIN) {
            break;
        }
    }
    return bytes;
}

// A reader that opens the pipe only after the write has begun, so the writer has to
// wait for it. Opened without blocking, it still sees no end before a writer came.
std::future<QByteArray> ReadPipeLater(const QString& path) {
    // Has to run on its own thread from the start: a deferred task would begin at get(), which
    // comes after the write that waits for this reader. The path is captured as bytes of its own,
    // since the thread may outlive the argument.
    return std::async(std::launch::async, [path = Bytes(path)] {
        std::this_thread::sleep_for(100ms);
        const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QByteArray bytes = ReadToEnd(fd);
        close(fd);
        return bytes;
    });
}

// A socket listening at path, and what its first caller sends.
std::future<QByteArray> ListenOnce(const QString& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = Bytes(path);
    std::copy(bytes.cbegin(), bytes.cend(), address.sun_path);
    // Binding and listening happen before the function returns, so the write finds a listener even
    // if the thread has not run yet. Only accepting is left to the thread.
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0) {
        throw std::runtime_error("cannot listen at " + path.toStdString());
    }
    return std::async(std::launch::async, [listener] {
        pollfd entry{listener, POLLIN, 0};
        QByteArray received;
        // Without this bound a write that never connects, such as one refused too early, would
        // leave the thread in accept and the test without an end. Here it yields empty bytes after
        // 10 seconds, and the comparison fails.
        if (poll(&entry, 1, 10000) == 1) {
            const int connection = accept(listener, nullptr, nullptr);
            received = ReadToEnd(connection);
            close(connection);
        }
        close(listener);
        return received;
    });
}

// What stands at the name before the write.
enum class Kind { Missing, Regular, Fifo, CharacterDevice, Socket, Folder, BlockDevice };

// One row: what stands at the name, how it is written, and what must stand there afterwards. A
// case with a refusal expects the thing to be left as it was.
struct KindCase {
    const char* name;
    Kind kind;
    // Not used for Kind::Missing, where there is nothing to give a mode to.
    unsigned mode; // of what stands there
    SafeFileOptions options;
    const char* refusal; // the reason given; nullptr: written
    // The permission bits alone. The type is checked apart, through TypeAfter.
    unsigned modeAfter;
};

void PrintTo(const KindCase& c, std::ostream* out) {
    PrintCase(out, c.name, "kind", static_cast<int>(c.kind), "mode", c.mode, "ownerOnly",
              c.options.OwnerOnly, "refusal", c.refusal, "modeAfter", c.modeAfter);
}

// Only device nodes need the right to call mknod. Pipes, sockets and folders can be made by any
// user, so those cases run without root.
bool NeedsRoot(Kind kind) {
    return kind == Kind::CharacterDevice || kind == Kind::BlockDevice;
}

// Makes what the case puts at path; for a pipe or a socket, returns what its reader gets.
std::optional<std::future<QByteArray>> Make(const KindCase& c, const QString& path,
                                            const TempFolder& folder) {
    const QByteArray bytes = Bytes(path);
    std::optional<std::future<QByteArray>> received;
    switch (c.kind) {
    case Kind::Missing:
        // Leaves before the chmod at the end, which would have no file to work on.
        return received;
    case Kind::Regular:
        // Takes the last name only, which is enough because the target lies directly in the test's
        // folder.
        folder.Write(QFileInfo(path).fileName(), "old content");
        break;
    case Kind::Fifo:
        mkfifo(bytes.constData(), 0600);
        // The pipe must exist first: the reader opens it by name after its pause.
        received = ReadPipeLater(path);
        break;
    case Kind::CharacterDevice: // a copy of /dev/null's numbers
        mknod(bytes.constData(), S_IFCHR | 0600, makedev(1, 3));
        break;
    case Kind::Socket:
        received = ListenOnce(path);
        break;
    case Kind::Folder:
        mkdir(bytes.constData(), 0700);
        break;
    case Kind::BlockDevice: // a loop device's numbers; never opened
        mknod(bytes.constData(), S_IFBLK | 0600, makedev(7, 200));
        break;
    }
    // Sets the exact mode, since the modes given at creation are cut by the umask and a socket
    // gets one by default.
    chmod(bytes.constData(), c.mode);
    return received;
}

// The type expected after the write. A missing name becomes a regular file, and everything else
// keeps its type: a pipe or device that turned into a regular file would mean that it was replaced
// instead of written to.
mode_t TypeAfter(Kind kind) {
    switch (kind) {
    case Kind::Missing:
    case Kind::Regular:
        return S_IFREG;
    case Kind::Fifo:
        return S_IFIFO;
    case Kind::CharacterDevice:
        return S_IFCHR;
    case Kind::Socket:
        return S_IFSOCK;
    case Kind::Folder:
        return S_IFDIR;
    case Kind::BlockDevice:
        return S_IFBLK;
    }
    return 0;
}

class WriteByKindTest : public testing::TestWithParam<KindCase> {
protected:
    TempFolder m_folder;
};

TEST_P(WriteByKindTest, RegularFilesAreReplacedOthersWrittenInPlaceOrRefused) {
    const KindCase& c = GetParam();
    if (NeedsRoot(c.kind) && !IsRoot()) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const QString target = m_folder.FilePath(QStringLiteral("target"));
    // Comes before the write and is kept until the end: a pipe's or socket's reader is already on
    // its way when the write starts to wait for it.
    std::optional<std::future<QByteArray>> received = Make(c, target, m_folder);

    const std::optional<QString> error = Write(target, c.options);

    if (c.refusal == nullptr) {
        EXPECT_EQ(error, std::nullopt);
    } else {
        EXPECT_EQ(error, Refusal(target, c.refusal));
    }
    // Taken without following a link, so a link put at the name would show as one.
    const struct stat after = StatusOf(target);
    EXPECT_EQ(after.st_mode & S_IFMT, TypeAfter(c.kind));
    EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
    if (c.kind == Kind::Missing || c.kind == Kind::Regular) {
        // Content is read back only from regular files. What went into a pipe or socket is held by
        // its reader, and a device of this kind keeps nothing.
        EXPECT_EQ(m_folder.Read(QStringLiteral("target")), kNewContent);
    }
    if (received) {
        // Waits for the reader to see the end, so it also shows that the writer closed its side.
        EXPECT_EQ(received->get(), kNewContent);
    }
    if (c.kind == Kind::CharacterDevice) {
        // The same device numbers show that the node is still the one made for the case.
        EXPECT_EQ(after.st_rdev, makedev(1, 3));
    }
    // No temporary file stays behind, whatever happened.
    EXPECT_EQ(Entries(m_folder.Path()), QStringList{QStringLiteral("target")});
}

// The owner-only option narrows a replaced regular file from 0644 to 0600, but a pipe keeps 0644
// and a device 0666: what is written in place does not have its mode changed. Without the option a
// replaced file keeps its 0640.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteByKindTest,
    testing::Values(
        KindCase{"NewFileIsTheOwnersAlone", Kind::Missing, 0, kPlain, nullptr, 0600},
        KindCase{"ReplacedFileKeepsItsMode", Kind::Regular, 0640, kPlain, nullptr, 0640},
        KindCase{"OwnerOnlyNarrowsAReplacedFile", Kind::Regular, 0644, kOwnerOnly, nullptr, 0600},
        KindCase{"PipeIsWrittenForItsReader", Kind::Fifo, 0644, kOwnerOnly, nullptr, 0644},
        KindCase{"CharacterDeviceIsWrittenInPlace", Kind::CharacterDevice, 0666, kOwnerOnly,
                 nullptr, 0666},
        KindCase{"SocketIsWrittenToItsListener", Kind::Socket, 0666, kOwnerOnly, nullptr, 0666},
        KindCase{"FolderIsRefused", Kind::Folder, 0755, kOwnerOnly, "it is a folder", 0755},
        KindCase{"BlockDeviceIsRefused", Kind::BlockDevice, 0660, kOwnerOnly,
                 "it is a block device", 0660}),
    CaseName);

// What stands in the way of a write, applied in a child process that the test survives.
enum class Fault {
    // For a case that fails by its path alone, such as a missing folder.
    None,
    FileSizeLimit,  // writes beyond 4 bytes fail
    ReadOnlyFolder, // the folder is read-only, for the user nobody when run as root
    ReadOnlyFile,   // the folder is open to all, the file read-only, for the user nobody
};

// The mode the test's folder is given for the fault.
unsigned FolderModeFor(Fault fault) {
    switch (fault) {
    case Fault::ReadOnlyFolder:
        return 0555;
    case Fault::ReadOnlyFile:
        return 0777;
    default:
        return 0700;
    }
}

struct FailureCase {
    const char* name;
    const char* target;   // in the test's folder
    // Also the content that must still be there after the failure.
    const char* previous; // the content of the file already there; nullptr: none
    Fault fault;
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    PrintCase(out, c.name, "target", c.target, "previous", c.previous, "fault",
              static_cast<int>(c.fault), "reason", c.reason);
}

// Runs in the child, since neither the limit nor the change of user should reach later tests. The
// content has 11 bytes, so a limit of 4 is passed in the middle of it. Root is not held back by
// permission bits, which is why the two read-only faults need an ordinary user.
void LimitFor(Fault fault) {
    if (fault == Fault::FileSizeLimit) {
        LimitFileSize(4);
    } else if (fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyFile) {
        BecomeOrdinaryUserIfRoot();
    }
}

class WriteFailureTest : public testing::TestWithParam<FailureCase> {
protected:
    TempFolder m_folder;
};

TEST_P(WriteFailureTest, NamesTheReasonAndLeavesThePreviousFileAlone) {
    const FailureCase& c = GetParam();
    const QString target = m_folder.FilePath(QString::fromUtf8(c.target));
    if (c.previous != nullptr) {
        m_folder.Write(QString::fromUtf8(c.target), c.previous);
        // An unusual mode, so that the check at the end can tell the previous file from one made
        // anew.
        ASSERT_EQ(chmod(Bytes(target).constData(), 0444), 0);
    }
    // Comes after the previous file is written, because a folder of mode 0555 takes no new file
    // from an ordinary user.
    ASSERT_EQ(chmod(Bytes(m_folder.Path()).constData(), FolderModeFor(c.fault)), 0);
    const QString expected = Refusal(target, c.reason);
    // The first function sets up the fault and the second writes and compares. The child reports
    // just success or failure, so the message it got instead is printed to its error stream.
    EXPECT_TRUE(SucceedsInChild(
        [&c] { LimitFor(c.fault); },
        [&target, &expected] {
            const std::optional<QString> error = Write(target, kPlain);
            if (error != expected) {
                std::cerr << "message: " << error.value_or(QStringLiteral("(none)")).toStdString()
                          << '\n';
            }
            return error == expected;
        }))
        << "expected: " << expected.toStdString();
    // Opens the folder to its owner again, so that its entries can be removed when the test ends.
    ASSERT_EQ(chmod(Bytes(m_folder.Path()).constData(), 0700), 0);

    const QFileInfo info(target);
    // Lists the folder the target would be in. For "missing/out.txt" that folder does not exist
    // and the list is empty; otherwise only the previous file may be there, without a temporary
    // one.
    EXPECT_EQ(Entries(info.absolutePath()),
              c.previous == nullptr ? QStringList() : QStringList{info.fileName()});
    if (c.previous != nullptr) {
        EXPECT_EQ(m_folder.Read(QString::fromUtf8(c.target)), QByteArray(c.previous));
        EXPECT_EQ(PosixMode(target), 0444u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFailureTest,
                         testing::Values(FailureCase{"MissingFolder", "missing/out.txt", nullptr,
                                                     Fault::None, "No such file or directory"},
                                         FailureCase{"FileSizeLimitOnANewFile", "out.txt", nullptr,
                                                     Fault::FileSizeLimit, "File too large"},
                                         FailureCase{"FileSizeLimitOnAReplace", "out.txt", "old",
                                                     Fault::FileSizeLimit, "File too large"},
                                         FailureCase{"ReadOnlyFolder", "out.txt", "old",
                                                     Fault::ReadOnlyFolder, "Permission denied"},
                                         FailureCase{"ReadOnlyFile", "out.txt", "old",
                                                     Fault::ReadOnlyFile, "Permission denied"}),
                         CaseName);

TEST(WriteFailureTest, AFailedWriteInPlaceNamesTheReason) {
    if (!IsRoot()) {
        GTEST_SKIP() << "making a device node needs root";
    }
    TempFolder folder;
    const QString full = folder.FilePath(QStringLiteral("full"));
    ASSERT_EQ(mknod(Bytes(full).constData(), S_IFCHR | 0666, makedev(1, 7)), 0); // /dev/full's
    // The node opens without trouble and fails when written to, so the reason comes from the write
    // itself and not from the opening.
    EXPECT_EQ(Write(full, kPlain), Refusal(full, "No space left on device"));
    // After the failure the device is still there and was not replaced by a regular file.
    EXPECT_TRUE(S_ISCHR(StatusOf(full).st_mode));
}

TEST(WriteFailureTest, NoNameIsRefused) {
    // No system call has failed here, so the reason is the writer's own wording, and the quoted
    // name is empty.
    EXPECT_EQ(Write(QString(), kPlain), QStringLiteral("Cannot write \"\": no file name given"));
}

TEST(WriteFileSafelyTest, NewFilesAndFoldersAreTheOwnersAloneWhateverTheUmask) {
    TempFolder folder;
    // With a mask of 0 nothing is cut from a requested mode, so 0700 and 0600 can only come from
    // the writer. The mask belongs to the whole process and is put back before anything is
    // checked.
    const mode_t previousMask = umask(0);
    const std::optional<QString> error =
        Write(folder.FilePath(QStringLiteral("a/b/out.txt")), kCreateFolder);
    umask(previousMask);
    EXPECT_EQ(error, std::nullopt);
    // Both folders were missing, and each of them must be closed to others, not just the last one.
    EXPECT_EQ(PosixMode(folder.FilePath(QStringLiteral("a"))), 0700u);
    EXPECT_EQ(PosixMode(folder.FilePath(QStringLiteral("a/b"))), 0700u);
    EXPECT_EQ(PosixMode(folder.FilePath(QStringLiteral("a/b/out.txt"))), 0600u);
    EXPECT_EQ(folder.Read(QStringLiteral("a/b/out.txt")), kNewContent);
}

TEST(WriteFileSafelyTest, ANameThatIsNotUtf8IsUsedByteForByte) {
    TempFolder folder;
    // "caf\xE9.txt" as the command line hands it over: the byte E9 escaped.
    const QString name = QStringLiteral("caf") + QChar(u'\xDCE9') + QStringLiteral(".txt");
    EXPECT_EQ(Write(folder.FilePath(name), kPlain), std::nullopt);
    // Put together from raw bytes, because a lone E9 is not valid UTF-8 and the name could not be
    // had by encoding a string. The stat below then proves that exactly this byte is on disk.
    const QByteArray created = Bytes(folder.Path()) + "/caf\xE9.txt";
    struct stat status {};
    ASSERT_EQ(stat(created.constData(), &status), 0);
    EXPECT_EQ(status.st_size, kNewContent.size());

    const QString missing = folder.FilePath(QStringLiteral("missing/") + name);
    // In the message the byte is spelled out as the four characters \xE9, so the text stays
    // readable while the name on disk keeps the single byte.
    EXPECT_EQ(Write(missing, kPlain),
              QStringLiteral("Cannot write \"%1/missing/caf\\xE9.txt\": No such file or directory")
                  .arg(folder.Path()));
    // Qt's own names cannot reach this one: the folder's removal would leave it.
    unlink(created.constData());
}

// Root replacing another user's file in root's folder: the user keeps it, unless it
// is a file of secrets (owner only), which is never handed to another user.
TEST(WriteFileSafelyTest, RootKeepsTheOwnerAndGroupOfAReplacedFile) {
    if (!IsRoot()) {
        GTEST_SKIP() << "giving a file away needs root";
    }
    // Both cases start from the same file, owned by kNobody with mode 0640. Plain options keep
    // owner and mode; owner only gives the file to root with 0600.
    const struct {
        SafeFileOptions options;
        unsigned modeAfter;
        uid_t ownerAfter;
    } cases[] = {{kPlain, 0640, kNobody}, {kOwnerOnly, 0600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeAfter);
        TempFolder folder;
        folder.Write(QStringLiteral("theirs.txt"), "old");
        const QString target = folder.FilePath(QStringLiteral("theirs.txt"));
        ASSERT_EQ(chown(Bytes(target).constData(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(Bytes(target).constData(), 0640), 0);
        EXPECT_EQ(Write(target, c.options), std::nullopt);
        const struct stat after = StatusOf(target);
        EXPECT_EQ(after.st_uid, c.ownerAfter);
        // The group is kept in both cases. With 0600 it has no rights to the file, so keeping it
        // gives nothing away.
        EXPECT_EQ(after.st_gid, kNobody);
        EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
        EXPECT_EQ(folder.Read(QStringLiteral("theirs.txt")), kNewContent);
    }
}

} // namespace

struct LongPathCase {
    const char* name;
    // Each level adds two characters: 400 levels put 800 before the file's name.
    int depth;         // times "a/" stands before the file name
    int nameLength;    // the length of the file's own name
    // The reason alone. The test adds the quoted path through Refusal.
    const char* error; // nullptr: written
};

void PrintTo(const LongPathCase& c, std::ostream* out) {
    PrintCase(out, c.name, "depth", c.depth, "nameLength", c.nameLength, "error", c.error);
}

class LongPathTest : public testing::TestWithParam<LongPathCase> {};

// Folders are made from the one made before, so a path as deep as the system takes
// is written, and one beyond its limits is refused before anything is made.
TEST_P(LongPathTest, WrittenWithinTheSystemsLimitsRefusedBeyond) {
    TempFolder folder;
    QString relative;
    for (int level = 0; level < GetParam().depth; ++level) {
        relative += QStringLiteral("a/");
    }
    relative += QString(GetParam().nameLength, QLatin1Char('n'));
    const QString file = folder.FilePath(relative);
    const std::optional<QString> error = Write(file, kCreateFolder);
    if (GetParam().error == nullptr) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(folder.Read(relative), kNewContent);
        // Cuts the path at its last slash and so looks at the deepest folder, the last one made.
        EXPECT_EQ(PosixMode(folder.FilePath(relative.left(relative.lastIndexOf(QLatin1Char('/'))))),
                  0700u);
    } else {
        EXPECT_EQ(error, Refusal(file, GetParam().error));
        // Not even the first "a" may be there, although it could have been made without trouble.
        EXPECT_EQ(Entries(folder.Path()), QStringList());
    }
}

// The limits are met from both sides: a name of NAME_MAX is written and one character more is
// refused. PATH_MAX / 2 levels of two characters already fill PATH_MAX before the file name is
// added, while each single name is short, so there the length of the whole path decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongPathTest,
    testing::Values(LongPathCase{"DeepWithinPathMax", 400, 10, nullptr},
                    LongPathCase{"NameOfNameMax", 1, NAME_MAX, nullptr},
                    LongPathCase{"BeyondPathMax", PATH_MAX / 2, 10, "File name too long"},
                    LongPathCase{"DeepAsALongHome", 65000, 12, "File name too long"},
                    LongPathCase{"NameBeyondNameMax", 1, NAME_MAX + 1, "File name too long"}),
    CaseName);

TEST(WriteFileSafelyTest, AFolderNameBeyondNameMaxIsRefusedBeforeAnythingIsMade) {
    TempFolder folder;
    // The first folder's name is fine and the second is one character too long. Making folders one
    // by one would leave "a" behind, so the empty listing shows that all names are checked first.
    const QString file =
        folder.FilePath(QStringLiteral("a/") + QString(NAME_MAX + 1, QLatin1Char('f')) +
                        QStringLiteral("/out.txt"));
    EXPECT_EQ(Write(file, kCreateFolder), Refusal(file, "File name too long"));
    EXPECT_EQ(Entries(folder.Path()), QStringList());
}
