#include "files/RemoveOnSignal.h"

#include "CaseTables.h"
#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SignalCase {
    const char* name;
    int signal;
    bool ignoredBefore; // as under nohup: the signal keeps being ignored, the file stays
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    PrintCase(out, c.name, "signal", c.signal, "ignoredBefore", c.ignoredBefore);
}

class RemoveOnSignalTest : public testing::TestWithParam<SignalCase> {};

// In a child, which the signal ends: the armed name is gone, and the signal ended
// the process as it would have without the handler.
TEST_P(RemoveOnSignalTest, RemovesTheArmedNameThenTakesItsCourse) {
    const SignalCase& c = GetParam();
    TempFolder folder;
    folder.Write(QStringLiteral("out.txt.Ab12Cd"), "secrets");
    folder.Write(QStringLiteral("other.txt"), "kept");
    // Made before the fork: the child only makes calls.
    const QByteArray path = QFile::encodeName(folder.Path());
    const QByteArray name = QByteArrayLiteral("out.txt.Ab12Cd");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (c.ignoredBefore) {
            signal(c.signal, SIG_IGN);
        }
        const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        {
            RemoveOnSignal cleanup;
            cleanup.Arm(fd, name);
            raise(c.signal);
        }
        _exit(42); // reached only when the signal was ignored
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ignoredBefore) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
        EXPECT_TRUE(QFileInfo::exists(folder.FilePath(QStringLiteral("out.txt.Ab12Cd"))));
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("out.txt.Ab12Cd"))));
    }
    EXPECT_EQ(folder.Read(QStringLiteral("other.txt")), QByteArray("kept"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveOnSignalTest,
                         testing::Values(SignalCase{"Terminate", SIGTERM, false},
                                         SignalCase{"Interrupt", SIGINT, false},
                                         SignalCase{"HangUp", SIGHUP, false},
                                         SignalCase{"IgnoredHangUp", SIGHUP, true}),
                         CaseName);

// Disarmed, and after the scope, a signal removes nothing.
TEST(RemoveOnSignalTest, ADisarmedNameStays) {
    TempFolder folder;
    folder.Write(QStringLiteral("out.txt"), "done");
    const QByteArray path = QFile::encodeName(folder.Path());
    const QByteArray name = QByteArrayLiteral("out.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        RemoveOnSignal cleanup;
        cleanup.Arm(fd, name);
        cleanup.Disarm();
        raise(SIGTERM);
        _exit(42);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(folder.Read(QStringLiteral("out.txt")), QByteArray("done"));
}

} // namespace
