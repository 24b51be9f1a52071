#include "files/SafeFile.h"

#include "CaseTables.h"
#include "ChildProcess.h"
#include "FileMode.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

const QByteArray kNewContent = "new content";

// How the write callback behaves.
enum class Writer {
    Whole, // writes the new content and reports whether every byte went out
    Short, // writes half of it and reports a short write
};

// What stands in the way, applied in a child process that the test process survives.
enum class Fault {
    None,
    FileSizeLimit,  // writes beyond 8 bytes fail
    ReadOnlyFolder, // the folder is read-only, for the user nobody when run as root
};

// The mode a new file gets from the process's umask when nothing narrows it.
constexpr unsigned kCreatedMode = 01000;

struct SafeFileCase {
    const char* name;
    const char* target;    // the file to write, in the test's folder
    const char* previous;  // the content of the file already there; nullptr: none
    unsigned previousMode; // the mode of that file
    SafeFileOptions options;
    Writer writer;
    Fault fault;
    bool succeeds;
    const char* expected;  // the file's content afterwards; nullptr: no file
    unsigned expectedMode; // 0: not checked
};

const char* WriterName(Writer writer) {
    return writer == Writer::Whole ? "Whole" : "Short";
}

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "None";
    case Fault::FileSizeLimit:
        return "FileSizeLimit";
    case Fault::ReadOnlyFolder:
        return "ReadOnlyFolder";
    }
    return "?";
}

void PrintTo(const SafeFileCase& c, std::ostream* out) {
    PrintCase(out, c.name, "target", c.target, "previous", c.previous, "previousMode",
              c.previousMode, "createFolder", c.options.CreateFolder, "ownerOnly",
              c.options.OwnerOnly, "writer", WriterName(c.writer), "fault", FaultName(c.fault),
              "succeeds", c.succeeds, "expected", c.expected, "expectedMode", c.expectedMode);
}

unsigned CreatedMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

class WriteFileSafelyTest : public testing::TestWithParam<SafeFileCase> {
protected:
    // The error message, or nothing when the write succeeded.
    static std::optional<QString> Write(const QString& fileName, const SafeFileCase& c) {
        try {
            WriteFileSafely(fileName, c.options, [&c](QIODevice& file) {
                if (c.writer == Writer::Short) {
                    file.write(kNewContent.left(kNewContent.size() / 2));
                    return false;
                }
                return file.write(kNewContent) == kNewContent.size();
            });
            return std::nullopt;
        } catch (const FileWriteError& error) {
            return error.Message();
        }
    }

    TempFolder m_folder;
};

TEST_P(WriteFileSafelyTest, ReplacesTheFileWholeOrNotAtAll) {
    const SafeFileCase& c = GetParam();
    const QString target = m_folder.FilePath(QString::fromUtf8(c.target));
    if (c.previous != nullptr) {
        m_folder.Write(QString::fromUtf8(c.target), c.previous);
        ASSERT_EQ(chmod(QFile::encodeName(target).constData(), c.previousMode), 0);
    }

    bool succeeded = false;
    switch (c.fault) {
    case Fault::None: {
        const std::optional<QString> error = Write(target, c);
        succeeded = !error;
        if (error) {
            EXPECT_TRUE(error->startsWith(QStringLiteral("Cannot write \"%1\": ").arg(target)))
                << error->toStdString();
        }
        break;
    }
    case Fault::FileSizeLimit:
        succeeded =
            SucceedsInChild([] { LimitFileSize(8); }, [&target, &c] { return !Write(target, c); });
        break;
    case Fault::ReadOnlyFolder:
        QFile::setPermissions(m_folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
        succeeded =
            SucceedsInChild(BecomeOrdinaryUserIfRoot, [&target, &c] { return !Write(target, c); });
        QFile::setPermissions(m_folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        break;
    }
    EXPECT_EQ(succeeded, c.succeeds);

    // The folder holds the target alone: no temporary file is left behind.
    const QFileInfo info(target);
    EXPECT_EQ(QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              c.expected == nullptr ? QStringList() : QStringList{info.fileName()});
    if (c.expected == nullptr) {
        EXPECT_FALSE(QFileInfo::exists(target));
        return;
    }
    EXPECT_EQ(m_folder.Read(QString::fromUtf8(c.target)), QByteArray(c.expected));
    if (c.expectedMode != 0) {
        EXPECT_EQ(PosixMode(target),
                  c.expectedMode == kCreatedMode ? CreatedMode() : c.expectedMode);
    }
}

constexpr SafeFileOptions kPlain{};
constexpr SafeFileOptions kOwnerOnly{.CreateFolder = false, .OwnerOnly = true};
constexpr SafeFileOptions kCreateFolder{.CreateFolder = true, .OwnerOnly = false};

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileSafelyTest,
    testing::Values(SafeFileCase{"NewFile", "out.txt", nullptr, 0, kPlain, Writer::Whole,
                                 Fault::None, true, "new content", kCreatedMode},
                    SafeFileCase{"ReplacedFileKeepsItsMode", "out.txt", "old", 0640, kPlain,
                                 Writer::Whole, Fault::None, true, "new content", 0640},
                    SafeFileCase{"OwnerOnlyNewFile", "out.txt", nullptr, 0, kOwnerOnly,
                                 Writer::Whole, Fault::None, true, "new content", 0600},
                    SafeFileCase{"OwnerOnlyNarrowsAReplacedFile", "out.txt", "old", 0644,
                                 kOwnerOnly, Writer::Whole, Fault::None, true, "new content", 0600},
                    SafeFileCase{"CreateFolderMakesTheMissingFolders", "a/b/out.txt", nullptr, 0,
                                 kCreateFolder, Writer::Whole, Fault::None, true, "new content",
                                 kCreatedMode},
                    SafeFileCase{"MissingFolderWithoutCreateFolder", "missing/out.txt", nullptr, 0,
                                 kPlain, Writer::Whole, Fault::None, false, nullptr, 0},
                    SafeFileCase{"ShortWriteLeavesThePreviousFileIntact", "out.txt", "old", 0644,
                                 kPlain, Writer::Short, Fault::None, false, "old", 0644},
                    SafeFileCase{"ShortWriteOfANewFileLeavesNoFile", "out.txt", nullptr, 0,
                                 kOwnerOnly, Writer::Short, Fault::None, false, nullptr, 0},
                    SafeFileCase{"FileSizeLimitLeavesThePreviousFileIntact", "out.txt", "old", 0644,
                                 kPlain, Writer::Whole, Fault::FileSizeLimit, false, "old", 0644},
                    SafeFileCase{"ReadOnlyFolderLeavesThePreviousFileIntact", "out.txt", "old",
                                 0444, kOwnerOnly, Writer::Whole, Fault::ReadOnlyFolder, false,
                                 "old", 0444}),
    CaseName);

TEST(WriteFileSafelyRefusalTest, AFolderInPlaceOfTheFileOrNoNameIsRefused) {
    TempFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("target")));
    const QString target = folder.FilePath(QStringLiteral("target"));
    const auto messageOf = [](const QString& fileName) {
        try {
            WriteFileSafely(fileName, {}, [](QIODevice& file) { return file.write("x") == 1; });
        } catch (const FileWriteError& error) {
            return error.Message();
        }
        return QStringLiteral("(written)");
    };
    EXPECT_EQ(messageOf(target), QStringLiteral("Cannot write \"%1\": it is a folder").arg(target));
    EXPECT_EQ(messageOf(QString()), QStringLiteral("Cannot write \"\": no file name given"));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
