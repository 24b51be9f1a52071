#include "files/SystemCalls.h"

#include "CaseTables.h"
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

// The calls a fault can be put into.
enum class Call { Read, Write, Fsync, Close, Renameat, Renameat2 };

enum class Step {
    Interrupt, // -1 with EINTR, nothing done
    Short,     // at most value bytes moved
    Nothing,   // 0: no byte moved and no reason given
    Fail,      // -1 with errno value, nothing done (a close still releases the descriptor)
};

struct Fault {
    Call call;
    Step step;
    int value = 0;
};

const char* NameOf(Call call) {
    switch (call) {
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Fsync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Renameat:
        return "renameat";
    case Call::Renameat2:
        return "renameat2";
    }
    return "?";
}

// What the fakes do: each planned fault once, in order among the calls of its kind;
// every other call is the real one.
struct Plan {
    std::vector<Fault> faults;
    bool unnamedFiles = true; // false: open refuses O_TMPFILE, as some file systems do
};
Plan s_plan;

// A descriptor of a file opened for reading or writing, not a folder's or an O_PATH
// handle's: the walk closes those too, and the faults are meant for the content.
bool IsOpenRegularFile(int fd) {
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_PATH) == 0 && fstat(fd, &status) == 0 &&
           S_ISREG(status.st_mode);
}

std::optional<Fault> TakeFault(Call call) {
    const auto found = std::find_if(s_plan.faults.begin(), s_plan.faults.end(),
                                    [call](const Fault& fault) { return fault.call == call; });
    if (found == s_plan.faults.end()) {
        return std::nullopt;
    }
    const Fault fault = *found;
    s_plan.faults.erase(found);
    return fault;
}

int Failed(int error) {
    errno = error;
    return -1;
}

// A read or write: moved passes count bytes on to the real call.
template <typename Move>
ssize_t Transfer(const std::optional<Fault>& fault, size_t count, const Move& moved) {
    if (!fault) {
        return moved(count);
    }
    switch (fault->step) {
    case Step::Interrupt:
        return Failed(EINTR);
    case Step::Short:
        return moved(std::min(count, static_cast<size_t>(fault->value)));
    case Step::Nothing:
        return 0;
    case Step::Fail:
        return Failed(fault->value);
    }
    return Failed(EINVAL);
}

ssize_t FakeRead(int fd, void* buffer, size_t count) {
    const std::optional<Fault> fault = IsOpenRegularFile(fd) ? TakeFault(Call::Read) : std::nullopt;
    return Transfer(fault, count,
                    [&](size_t part) { return RealSystemCalls().Read(fd, buffer, part); });
}

ssize_t FakeWrite(int fd, const void* bytes, size_t count) {
    const std::optional<Fault> fault =
        IsOpenRegularFile(fd) ? TakeFault(Call::Write) : std::nullopt;
    return Transfer(fault, count,
                    [&](size_t part) { return RealSystemCalls().Write(fd, bytes, part); });
}

int FakeFsync(int fd) {
    const std::optional<Fault> fault = TakeFault(Call::Fsync);
    if (!fault) {
        return RealSystemCalls().Fsync(fd);
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

// Linux releases the descriptor whatever close reports, EINTR included.
int FakeClose(int fd) {
    const std::optional<Fault> fault =
        IsOpenRegularFile(fd) ? TakeFault(Call::Close) : std::nullopt;
    const int closed = RealSystemCalls().Close(fd);
    if (!fault || closed != 0) {
        return closed;
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

int FakeOpenat(int folder, const char* name, int flags, mode_t mode) {
    if (!s_plan.unnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        return Failed(EOPNOTSUPP);
    }
    return RealSystemCalls().Openat(folder, name, flags, mode);
}

int FakeRenameat(int fromFolder, const char* from, int toFolder, const char* to) {
    const std::optional<Fault> fault = TakeFault(Call::Renameat);
    if (!fault) {
        return RealSystemCalls().Renameat(fromFolder, from, toFolder, to);
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

int FakeRenameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    const std::optional<Fault> fault = TakeFault(Call::Renameat2);
    if (!fault) {
        return RealSystemCalls().Renameat2(fromFolder, from, toFolder, to, flags);
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

SystemCalls FakeCalls() {
    SystemCalls calls = RealSystemCalls();
    calls.Read = FakeRead;
    calls.Write = FakeWrite;
    calls.Fsync = FakeFsync;
    calls.Close = FakeClose;
    calls.Openat = FakeOpenat;
    calls.Renameat = FakeRenameat;
    calls.Renameat2 = FakeRenameat2;
    return calls;
}

// Installs the plan and the fakes for one case; the plan is emptied afterwards, so a
// case that leaves faults unmet is told.
class PlannedFaults final {
public:
    PlannedFaults(std::vector<Fault> faults, bool unnamedFiles) : m_calls(FakeCalls()) {
        s_plan = Plan{std::move(faults), unnamedFiles};
    }
    PlannedFaults(const PlannedFaults&) = delete;
    PlannedFaults& operator=(const PlannedFaults&) = delete;
    ~PlannedFaults() { s_plan = Plan{}; }

private:
    ScopedSystemCalls m_calls;
};

// "write:short 7, fsync:EINTR": the faults of a case row, as a failure shows them.
std::string Describe(const std::vector<Fault>& faults) {
    std::string text;
    for (const Fault& fault : faults) {
        text += std::string(text.empty() ? "" : ", ") + NameOf(fault.call) + ':';
        switch (fault.step) {
        case Step::Interrupt:
            text += "EINTR";
            break;
        case Step::Short:
            text += "short " + std::to_string(fault.value);
            break;
        case Step::Nothing:
            text += "nothing";
            break;
        case Step::Fail:
            text += strerrorname_np(fault.value);
            break;
        }
    }
    return text;
}

// The planned faults that no call met: a case whose fault never struck tests nothing.
std::string Unmet() {
    return Describe(s_plan.faults);
}

// Bytes that show a lost, repeated or reordered part: no two 251-byte runs alike
// within the file.
QByteArray Content(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype at = 0; at < size; ++at) {
        bytes[at] = static_cast<char>((at * 7 + at / 251) % 251);
    }
    return bytes;
}

const QByteArray kContent = Content(20000);

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct WriteCase {
    const char* name;
    const char* previous; // the file's content before; nullptr: no file
    bool unnamedFiles;
    std::vector<Fault> faults;
    const char* reason; // the refusal's reason; nullptr: written
};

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
    if (c.previous != nullptr) {
        m_folder.Write(QStringLiteral("out.txt"), c.previous);
    }
    std::optional<QString> error;
    {
        const PlannedFaults faults(c.faults, c.unnamedFiles);
        try {
            WriteFileSafely(target, kContent);
        } catch (const FileWriteError& failure) {
            error = failure.Message();
        }
        EXPECT_EQ(Unmet(), "") << "faults never met";
    }

    if (c.reason == nullptr) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), kContent);
    } else {
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot write \"%1\": %2").arg(target, QString::fromUtf8(c.reason)));
        if (c.previous != nullptr) {
            EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray(c.previous));
        }
    }
    const bool written = c.reason == nullptr || c.previous != nullptr;
    EXPECT_EQ(Entries(m_folder.Path()),
              written ? QStringList{QStringLiteral("out.txt")} : QStringList());
}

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
    m_folder.Write(QStringLiteral("in.txt"), kContent);
    const QString source = m_folder.FilePath(QStringLiteral("in.txt"));
    std::optional<QByteArray> read;
    std::optional<QString> error;
    {
        const PlannedFaults faults(c.faults, true);
        try {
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
    Descriptor file(open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(file.IsOpen());
    bool written = false;
    int error = -1;
    {
        const PlannedFaults faults(c.faults, true);
        written = WriteAll(file.Get(), kContent);
        error = errno;
        EXPECT_EQ(Unmet(), "") << "faults never met";
    }
    ASSERT_TRUE(file.Close());

    EXPECT_EQ(written, c.written);
    if (c.written) {
        EXPECT_EQ(m_folder.Read(QStringLiteral("all.bin")), kContent);
    } else {
        EXPECT_EQ(error, c.error);
        // What went before the failure is there, whole and in order.
        const QByteArray partial = m_folder.Read(QStringLiteral("all.bin"));
        EXPECT_EQ(partial, kContent.left(partial.size()));
    }
}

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

TEST(ScopedSystemCallsTest, PutsThePreviousCallsBack) {
    {
        SystemCalls outer = RealSystemCalls();
        outer.Write = FakeWrite;
        const ScopedSystemCalls outerScope(outer);
        {
            SystemCalls inner = outer;
            inner.Read = FakeRead;
            const ScopedSystemCalls innerScope(inner);
            EXPECT_EQ(SystemCall().Read, &FakeRead);
            EXPECT_EQ(SystemCall().Write, &FakeWrite);
        }
        EXPECT_EQ(SystemCall().Read, RealSystemCalls().Read);
        EXPECT_EQ(SystemCall().Write, &FakeWrite);
    }
    EXPECT_EQ(SystemCall().Write, RealSystemCalls().Write);
}

} // namespace
