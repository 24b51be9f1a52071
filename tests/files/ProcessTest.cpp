// Descriptors, pipes and child processes: owned, handed over, started and reaped.

#include "files/Process.h"

#include "ChildProcess.h"
#include "files/Descriptors.h"
#include "text/UserError.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks descriptor ownership, pipes and child processes against the real system, with shell
// scripts as the programs started. Shell builds a request, Spawn or SpawnDetached starts it,
// ReadToEnd collects what it prints and WaitForExit gives its status. The caller closes its own
// write end before reading, because a pipe reports its end only when no write end is left open.
// Tests that alter the standard descriptors or the handling of SIGPIPE do so through
// SucceedsInChild.
bool IsOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

// Blocks until the last write end is closed, when read returns 0. A read interrupted by a signal
// is made again; another error ends the loop with the bytes read so far.
QByteArray ReadToEnd(int fd) {
    QByteArray bytes;
    char buffer[256];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            break;
        }
        bytes.append(buffer, count);
    }
    return bytes;
}

// Arguments starts with argv[0], so "sh" stands there besides the path in Program. The output is a
// pipe's write end, or -1 in tests that read nothing back.
SpawnRequest Shell(const QByteArray& script, int output) {
    SpawnRequest request;
    request.Program = "/bin/sh";
    request.Arguments = {"sh", "-c", script};
    request.Environment = EnvironmentWith("BRINDLE_PROCESS_TEST", "seen");
    request.Output = output;
    return request;
}

TEST(DescriptorTest, MovesOwnershipAndClosesOnce) {
    Pipe pipe = OpenPipe();
    const int fd = pipe.Read.Get();
    Descriptor moved(std::move(pipe.Read));
    // A source that still held the number would close it a second time, perhaps after it had been
    // given to another file.
    EXPECT_FALSE(pipe.Read.IsOpen());
    EXPECT_EQ(moved.Get(), fd);
    Descriptor assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Get(), fd);
    EXPECT_TRUE(IsOpen(fd));
    assigned.Close();
    EXPECT_FALSE(IsOpen(fd));
    const int released = pipe.Write.Release();
    EXPECT_FALSE(pipe.Write.IsOpen());
    EXPECT_TRUE(IsOpen(released)) << "a released descriptor stays open";
    // After Release no object owns the number, so the test closes it itself.
    close(released);
}

TEST(DescriptorTest, PipeEndsAreClosedOnExec) {
    const Pipe pipe = OpenPipe();
    for (const Descriptor* end : {&pipe.Read, &pipe.Write}) {
        // F_GETFD returns a set of flags; the mask leaves the one in question. Without it a
        // started program would inherit the write end and keep the reader waiting for the end.
        EXPECT_EQ(fcntl(end->Get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    }
}

TEST(DescriptorTest, ClosedStandardDescriptorsAreOpenedOnDevNull) {
    EXPECT_TRUE(SucceedsInChild([] {},
                                [] {
                                    close(STDIN_FILENO);
                                    close(STDOUT_FILENO);
                                    const unsigned closed = OpenClosedStandardDescriptors();
                                    char byte = 0;
                                    // Bit n stands for descriptor n: 0 and 1 were closed, so the
                                    // result is 1 + 2 = 3. On /dev/null a read meets the end at
                                    // once and a write is accepted. The second call returns 0, as
                                    // nothing is closed any more.
                                    return closed == 0b011 && IsOpen(STDIN_FILENO) &&
                                           IsOpen(STDOUT_FILENO) &&
                                           read(STDIN_FILENO, &byte, 1) == 0 &&
                                           write(STDOUT_FILENO, "x", 1) == 1 &&
                                           (fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_RDONLY &&
                                           OpenClosedStandardDescriptors() == 0;
                                }));
}

TEST(SpawnTest, ChildGetsItsEnvironmentOutputAndStatus) {
    Pipe output = OpenPipe();
    const pid_t child =
        Spawn(Shell("printf '%s' \"$BRINDLE_PROCESS_TEST\"; exit 3", output.Write.Get()));
    output.Write.Close();
    EXPECT_EQ(ReadToEnd(output.Read.Get()), QByteArray("seen"));
    EXPECT_EQ(WaitForExit(child), 3);
}

TEST(SpawnTest, ChildHoldsOnlyItsStandardDescriptors) {
    // A descriptor of the caller's that is not closed on exec.
    const Descriptor leaky(open("/dev/null", O_RDONLY));
    // Had the open failed, there would be nothing to inherit and the test would prove nothing.
    ASSERT_TRUE(leaky.IsOpen());
    Pipe output = OpenPipe();
    // The shell's descriptors, listed by another process so that no listing of its own
    // is among them.
    const pid_t child = Spawn(Shell("ls /proc/$$/fd", output.Write.Get()));
    output.Write.Close();
    const QList<QByteArray> listed = ReadToEnd(output.Read.Get()).trimmed().split('\n');
    EXPECT_EQ(WaitForExit(child), 0);
    // An inherited descriptor would appear as a further entry, such as "3".
    EXPECT_EQ(listed, (QList<QByteArray>{"0", "1", "2"}));
}

TEST(SpawnTest, ProgramThatCannotStartIsReported) {
    SpawnRequest request = Shell("", -1);
    request.Program = "/nonexistent/program";
    // Both ways of starting must bring the failed exec back to the caller as the same error.
    for (const auto spawn : {&Spawn, &SpawnDetached}) {
        try {
            spawn(request);
            ADD_FAILURE() << "no error";
        } catch (const UserError& error) {
            EXPECT_EQ(
                error.Message(),
                QStringLiteral("Cannot start /nonexistent/program: No such file or directory"));
        }
    }
    // With WNOHANG, -1 means there is no child at all; 0 would mean one still running, and a
    // process id one that had been left unreaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child left to reap";
}

TEST(SpawnTest, DetachedProgramRunsInItsOwnSessionAndLeavesNoChild) {
    Pipe output = OpenPipe();
    // The script prints its process id, then fields 6 and 4 of its stat line: the session and the
    // parent. Cutting at spaces works because the command name in field 2, "(sh)", has none.
    const pid_t program =
        SpawnDetached(Shell("echo $$ $(cut -d' ' -f6 /proc/$$/stat) $(cut -d' ' -f4 /proc/$$/stat)",
                            output.Write.Get()));
    output.Write.Close();
    const QList<QByteArray> fields = ReadToEnd(output.Read.Get()).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 3);
    // The id returned is that of the program itself, not of a process in between that started it.
    EXPECT_EQ(fields[0].toInt(), program);
    EXPECT_NE(fields[1].toInt(), getsid(0)) << "a session of its own";
    EXPECT_NE(fields[2].toInt(), getpid()) << "not a child of the caller";
    // Cleared so that an older ECHILD cannot pass for the result of this waitpid.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "nothing left to reap here";
    EXPECT_EQ(errno, ECHILD);
}

TEST(SpawnTest, WriteToAChildThatEndedEarlyIsReportedNotFatal) {
    // The default action for SIGPIPE would end the process at the write, and it gives the restored
    // handler a known value to be compared with.
    EXPECT_TRUE(SucceedsInChild([] { std::signal(SIGPIPE, SIG_DFL); },
                                [] {
                                    Pipe input = OpenPipe();
                                    SpawnRequest request = Shell("exit 0", -1);
                                    request.Input = input.Read.Get();
                                    // The child has ended before the last read end is closed here,
                                    // so the write below is sure to find no reader.
                                    WaitForExit(Spawn(request));
                                    input.Read.Close();
                                    bool written = true;
                                    {
                                        // The inner block ends this object's life before the
                                        // handler is queried, so the query sees what its
                                        // destructor put back.
                                        const BrokenPipesReported reported;
                                        written = WriteAll(input.Write.Get(), "batch");
                                    }
                                    struct sigaction restored {};
                                    sigaction(SIGPIPE, nullptr, &restored);
                                    // errno is read after that destructor has run, so EPIPE must
                                    // outlast the restoring too.
                                    return !written && errno == EPIPE &&
                                           restored.sa_handler == SIG_DFL;
                                }));
}

} // namespace
