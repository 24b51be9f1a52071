/*
 * Plays planned failures of write, read, fsync, close and rename against the file code and checks
 * that content comes through whole or the failure is named. Three table-driven suites cover
 * WriteFileSafely, ReadOutsideFile and WriteAll, and a last test covers the nesting of
 * ScopedSystemCalls. Each table test puts a PlannedFaults object in a scope of its own, runs the
 * call, asks Unmet() while the plan is still in place, and compares results after the scope has
 * ended. The tests share kContent as the bytes to carry, and each has a temporary folder from its
 * fixture.
 */
#include "files/SystemCalls.h"

#include "CaseTables.h"
#include "FaultySystemCalls.h"
#include "TempFolder.h"
#include "files/Descriptors.h"
#include "files/OutsideFile.h"
#include "files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace SystemCallFaults;

// Bytes that show a lost, repeated or reordered part: no two 251-byte runs alike
// within the file.
QByteArray Content(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype at = 0; at < size; ++at) {
        // 7 and 251 have no common factor, so 251 bytes in a row starting at a multiple of 251 are
        // all different; at / 251 then shifts each following run by one. Byte 0 is 0, byte 1 is 7,
        // and byte 251 is (1757 + 1) % 251 = 1, where the plain product would have started again
        // at 0.
        bytes[at] = static_cast<char>((at * 7 + at / 251) % 251);
    }
    return bytes;
}

// Longer than the short counts of any one case together (at most 10001), so bytes are still left
// to carry after the last planned short step. A smaller size could leave faults unmet.
const QByteArray kContent = Content(20000);

// Hidden and system entries are listed too, so a temporary file left behind shows up whatever its
// name or kind.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct WriteCase {
    const char* name;
    const char* previous; // the file's content before; nullptr: no file
    // Handed to PlannedFaults. The cases that plan a Renameat or Renameat2 fault all set it to
    // false, since a fault on a call that is never made fails the test.
    bool unnamedFiles;
    // The number in a fault depends on its step: a byte count for Short, an errno value for Fail.
    std::vector<Fault> faults;
    const char* reason; // the refusal's reason; nullptr: written
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of WriteCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* out) {
    PrintCase(out, c.name, "previous", c.previous, "unnamedFiles", c.unnamedFiles, "faults",
              Describe(c.faults), "reason", c.reason);
}

class WriteFaultTest : public testing::TestWithParam<WriteCase> {
protected:
    TempFolder m_folder;
};

TEST_P(WriteFaultTest, LosesNoByteAndNamesTheReason) {
    const WriteCase& c = GetParam();
    const QString target = m_folder.FilePath(QStringLiteral("out.txt"));
    // The old file is made before the faults are planned, so making it cannot use them up.
    if (c.previous != nullptr) {
        m_folder.Write(QStringLiteral("out.txt"), c.previous);
    }
    std::optional<QString> error;
    {
        // Ends before the checks below, so reading the file back and listing the folder do not run
        // under the plan.
        const PlannedFaults faults(c.faults, c.unnamedFiles);
        try {
            WriteFileSafely(target, kContent);
        } catch (const FileWriteError& failure) {
            error = failure.Message();
        }
        // Without this a case could pass although its fault never came up, for example when the
        // code stops making the call. The exception is caught above, so the question is asked
        // after a refusal as well.
        EXPECT_EQ(Unmet(), "") << "faults never met";
    }

    if (c.reason == nullptr) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), kContent);
    } else {
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromUtf8(c.reason)));
        // A refused replacement has to leave the old content as it was, neither cut short nor
        // mixed with new bytes.
        if (c.previous != nullptr) {
            EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray(c.previous));
        }
    }
    // The folder holds exactly one file when the write succeeded or an old file was there. A
    // refused new file must leave nothing at all, neither the target nor a temporary file.
    const bool written = c.reason == nullptr || c.previous != nullptr;
    EXPECT_EQ(Entries(m_folder.Path()),
              written ? QStringList{QStringLiteral("out.txt")} : QStringList());
}

// Interrupted calls are not all treated alike. A write is repeated, while a close is taken as
// done, because Linux has released the descriptor by then and a second close could hit a
// descriptor opened meanwhile by another thread. In ShortWritesGoOnWhereTheyStopped the short
// steps take 1 + 7 + 4096 + 3 = 4107 bytes, so the remaining 15893 must follow from exactly that
// offset.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFaultTest,
    testing::Values(
        WriteCase{"InterruptedWritesAreRepeated",
                  nullptr,
                  true,
                  {{Call::Write, Step::Interrupt}, {Call::Write, Step::Interrupt}},
                  nullptr},
        WriteCase{"ShortWritesGoOnWhereTheyStopped",
                  "old",
                  true,
                  {{Call::Write, Step::Short, 1},
                   {Call::Write, Step::Short, 7},
                   {Call::Write, Step::Interrupt},
                   {Call::Write, Step::Short, 4096},
                   {Call::Write, Step::Short, 3}},
                  nullptr},
        WriteCase{"ShortAndInterruptedWritesToANamedTemporaryFile",
                  nullptr,
                  false,
                  {{Call::Write, Step::Short, 5000}, {Call::Write, Step::Interrupt}},
                  nullptr},
        WriteCase{"FullDiskAfterAShortWrite",
                  "old",
                  true,
                  {{Call::Write, Step::Short, 100}, {Call::Write, Step::Fail, ENOSPC}},
                  "No space left on device"},
        WriteCase{"WriteThatTakesNothing",
                  "old",
                  true,
                  {{Call::Write, Step::Short, 10}, {Call::Write, Step::Nothing}},
                  "the file was not written in full"},
        WriteCase{
            "FlushFails", "old", true, {{Call::Fsync, Step::Fail, EIO}}, "Input/output error"},
        // An interrupted flush may not have reached the disk: named, never taken as done.
        WriteCase{"FlushInterrupted",
                  "old",
                  true,
                  {{Call::Fsync, Step::Interrupt}},
                  "Interrupted system call"},
        WriteCase{"CloseInterruptedOnANewFileCountsAsClosed",
                  nullptr,
                  true,
                  {{Call::Close, Step::Interrupt}},
                  nullptr},
        WriteCase{"CloseInterruptedOnAReplaceCountsAsClosed",
                  "old",
                  false,
                  {{Call::Close, Step::Interrupt}},
                  nullptr},
        WriteCase{"CloseFailsOnAReplace",
                  "old",
                  true,
                  {{Call::Close, Step::Fail, EIO}},
                  "Input/output error"},
        WriteCase{"ReplacingRenameFails",
                  "old",
                  false,
                  {{Call::Renameat, Step::Fail, EIO}},
                  "Input/output error"},
        WriteCase{"RenameWithoutReplacingFails",
                  nullptr,
                  false,
                  {{Call::Renameat2, Step::Fail, EIO}},
                  "Input/output error"},
        WriteCase{"RenameWithoutReplacingInterrupted",
                  nullptr,
                  false,
                  {{Call::Renameat2, Step::Interrupt}},
                  "Interrupted system call"},
        WriteCase{"RenameWithoutReplacingFindsTheNameTaken",
                  nullptr,
                  false,
                  {{Call::Renameat2, Step::Fail, EEXIST}},
                  "it changed while it was written"},
        // A file system without RENAME_NOREPLACE: the plain rename, the name being free.
        WriteCase{"RenameWithoutReplacingUnsupported",
                  nullptr,
                  false,
                  {{Call::Renameat2, Step::Fail, EINVAL}, {Call::Write, Step::Short, 10}},
                  nullptr}),
    CaseName);

struct ReadCase {
    const char* name;
    std::vector<Fault> faults;
    const char* reason; // nullptr: read whole
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    PrintCase(out, c.name, "faults", Describe(c.faults), "reason", c.reason);
}

class ReadFaultTest : public testing::TestWithParam<ReadCase> {
protected:
    TempFolder m_folder;
};

TEST_P(ReadFaultTest, LosesNoByteAndNamesTheReason) {
    const ReadCase& c = GetParam();
    // Written before the plan is in place, so the faults meet only the reading.
    m_folder.Write(QStringLiteral("in.txt"), kContent);
    const QString source = m_folder.FilePath(QStringLiteral("in.txt"));
    std::optional<QByteArray> read;
    std::optional<QString> error;
    {
        const PlannedFaults faults(c.faults, true);
        try {
            // The limit must admit the 20000 bytes of kContent, or the cases without a reason
            // would be refused for size.
            read = ReadOutsideFile(source, kMaximalSettingsFileSize);
        } catch (const FileReadError& failure) {
            error = failure.Message();
        }
        EXPECT_EQ(Unmet(), "") << "faults never met";
    }

    if (c.reason == nullptr) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(read, kContent);
    } else {
        // A failed read must hand over no part of the content, even when bytes had already
        // arrived, as in ReadFailsAfterAShortRead.
        EXPECT_EQ(read, std::nullopt);
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot read \"%1\": %2").arg(source, QString::fromUtf8(c.reason)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFaultTest,
    testing::Values(ReadCase{"InterruptedReadsAreRepeated",
                             {{Call::Read, Step::Interrupt}, {Call::Read, Step::Interrupt}},
                             nullptr},
                    ReadCase{"ShortReadsGoOnWhereTheyStopped",
                             {{Call::Read, Step::Short, 1},
                              {Call::Read, Step::Short, 4096},
                              {Call::Read, Step::Interrupt},
                              {Call::Read, Step::Short, 3}},
                             nullptr},
                    ReadCase{"ReadFailsAfterAShortRead",
                             {{Call::Read, Step::Short, 10}, {Call::Read, Step::Fail, EIO}},
                             "Input/output error"},
                    ReadCase{
                        "CloseInterruptedAfterReading", {{Call::Close, Step::Interrupt}}, nullptr}),
    CaseName);

// WriteAll's own answer, for the callers that word their message themselves.
struct WriteAllCase {
    const char* name;
    std::vector<Fault> faults;
    bool written;
    // Compared only when written is false, as errno means nothing after a success.
    int error; // errno after a failure; 0: no reason given
};

void PrintTo(const WriteAllCase& c, std::ostream* out) {
    PrintCase(out, c.name, "faults", Describe(c.faults), "written", c.written, "error", c.error);
}

class WriteAllFaultTest : public testing::TestWithParam<WriteAllCase> {
protected:
    TempFolder m_folder;
};

TEST_P(WriteAllFaultTest, WritesEveryByteOrSaysWhyNot) {
    const WriteAllCase& c = GetParam();
    const QByteArray path = QFile::encodeName(m_folder.FilePath(QStringLiteral("all.bin")));
    // Opened before the faults are planned. O_EXCL makes sure that the bytes checked later come
    // from this test's own file.
    Descriptor file(open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(file.IsOpen());
    bool written = false;
    // No errno value is -1, so it cannot be mistaken for the 0 that stands for no reason.
    int error = -1;
    {
        const PlannedFaults faults(c.faults, true);
        written = WriteAll(file.Get(), kContent);
        // Taken at once, since the check below and the end of the plan may make calls that change
        // errno.
        error = errno;
        EXPECT_EQ(Unmet(), "") << "faults never met";
    }
    // Outside the plan, so the close is not a faulted one.
    ASSERT_TRUE(file.Close());

    EXPECT_EQ(written, c.written);
    if (c.written) {
        EXPECT_EQ(m_folder.Read(QStringLiteral("all.bin")), kContent);
    } else {
        EXPECT_EQ(error, c.error);
        // What went before the failure is there, whole and in order.
        const QByteArray partial = m_folder.Read(QStringLiteral("all.bin"));
        // Accepts a beginning of any length, even an empty one: the order and value of the bytes
        // are checked, not how many were taken.
        EXPECT_EQ(partial, kContent.left(partial.size()));
    }
}

// In InterruptedAndShort the short steps take 2 + 9999 = 10001 bytes, which leaves 9999 for the
// writes after the plan has run out.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAllFaultTest,
    testing::Values(WriteAllCase{"InterruptedAndShort",
                                 {{Call::Write, Step::Interrupt},
                                  {Call::Write, Step::Short, 2},
                                  {Call::Write, Step::Interrupt},
                                  {Call::Write, Step::Short, 9999}},
                                 true,
                                 0},
                    WriteAllCase{"FailureKeepsItsReason",
                                 {{Call::Write, Step::Short, 8}, {Call::Write, Step::Fail, EFBIG}},
                                 false,
                                 EFBIG},
                    WriteAllCase{
                        "NothingTakenGivesNoReason", {{Call::Write, Step::Nothing}}, false, 0}),
    CaseName);

// Stand-ins told apart from the real calls by their addresses alone.
ssize_t FakeRead(int, void*, size_t) {
    return -1;
}
ssize_t FakeWrite(int, const void*, size_t) {
    return -1;
}

TEST(ScopedSystemCallsTest, PutsThePreviousCallsBack) {
    {
        SystemCalls outer = RealSystemCalls();
        outer.Write = FakeWrite;
        const ScopedSystemCalls outerScope(outer);
        {
            // Copied from outer, not from the real calls, so FakeWrite stays in force inside the
            // inner scope.
            SystemCalls inner = outer;
            inner.Read = FakeRead;
            const ScopedSystemCalls innerScope(inner);
            EXPECT_EQ(SystemCall().Read, &FakeRead);
            EXPECT_EQ(SystemCall().Write, &FakeWrite);
        }
        EXPECT_EQ(SystemCall().Read, RealSystemCalls().Read);
        // Tells putting the previous calls back from resetting to the real ones: a reset would
        // pass the Read check above but lose FakeWrite here.
        EXPECT_EQ(SystemCall().Write, &FakeWrite);
    }
    EXPECT_EQ(SystemCall().Write, RealSystemCalls().Write);
}

} // namespace
