// A clipboard helper that a signal ends with a core dump, as a crash would: with the
// caller's core limit raised and the kernel writing cores into the current folder, it
// leaves no core, let alone one holding the batch.

#include "CaseTables.h"
#include "Polling.h"
#include "ProgramFolder.h"
#include "X11Desktop.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Runs the program with --clipboard on an X11 desktop shared by the cases, finds the helper that
// stays behind, and ends it with a signal whose default action dumps core. The core limit is
// raised for the program beforehand, so the zero limit read from /proc must have been set by the
// program or its helper. The order matters: the batch and the limit are read while the helper
// lives, the folder only once it is gone.
struct SignalCase {
    const char* name;
    int signal;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
    friend void PrintTo(const SignalCase& c, std::ostream* out) {
        PrintCase(out, c.name, "signal", c.signal);
    }
};

class HelperCoreTest : public testing::TestWithParam<SignalCase> {
protected:
    static void SetUpTestSuite() { s_desktop = new X11Desktop(X11Desktop::WindowManager::None); }
    static void TearDownTestSuite() {
        delete s_desktop;
        s_desktop = nullptr;
    }
    static X11Desktop* s_desktop;
};
X11Desktop* HelperCoreTest::s_desktop = nullptr;

// The line of /proc/PID/limits that names the core size limit, its spaces collapsed.
QByteArray CoreLimitOf(const QByteArray& pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(QString::fromLatin1(pid)));
    if (!limits.open(QIODevice::ReadOnly)) {
        // Empty when the process is gone or the line is missing, which fails the caller's
        // comparison.
        return {};
    }
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size")) {
            return line.simplified();
        }
    }
    return {};
}

TEST_P(HelperCoreTest, SignalledHelperLeavesNoCore) {
    QFile pattern(QStringLiteral("/proc/sys/kernel/core_pattern"));
    ASSERT_TRUE(pattern.open(QIODevice::ReadOnly));
    const QByteArray corePattern = pattern.readAll().trimmed();
    // A leading '|' pipes cores to a program and a '/' names a folder; in both cases an empty
    // current folder would prove nothing.
    if (corePattern.startsWith('|') || corePattern.contains('/')) {
        GTEST_SKIP() << "cores go elsewhere than the current folder: " << corePattern.constData();
    }
    ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    program.Folder().Write(QStringLiteral("Settings.ini"),
                           "[General]\r\nPasswordLength=40\r\nNumberOfPasswords=2\r\n");

    QProcess run;
    QProcessEnvironment environment = s_desktop->Environment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(program.Folder().Path());
    // Runs in the child between fork and exec, so the program and its helper inherit the raised
    // limit, not the test itself.
    run.setChildProcessModifier([] {
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_CORE, &unlimited);
    });
    run.start(program.FilePath(QStringLiteral("brindle")), {QStringLiteral("--clipboard")});
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QByteArray batch = s_desktop->Clipboard().toUtf8();
    // Two passwords of 40 characters and one CR LF between them: 82 bytes.
    ASSERT_EQ(batch.size(), 2 * 40 + 2) << batch.toStdString();
    const QByteArray firstPassword = batch.left(40);

    const QString helper =
        program.FilePath(QStringLiteral("brindle")) + QStringLiteral(" --serve-clipboard");
    const QByteArray pid = ProcessesRunning(helper).trimmed();
    // Both checks must precede kill: toInt gives 0 for an empty or multi-line text, and kill(0,
    // ...) would signal the test's own process group.
    ASSERT_FALSE(pid.isEmpty());
    ASSERT_FALSE(pid.contains('\n')) << "one helper: " << pid.constData();
    // The two zeros are the soft and the hard limit.
    EXPECT_EQ(CoreLimitOf(pid), QByteArray("Max core file size 0 0 bytes"));

    ASSERT_EQ(kill(pid.toInt(), GetParam().signal), 0);
    // The kernel writes a core before the process disappears, so the folder is searched only after
    // this wait.
    ASSERT_TRUE(WaitUntil([&] { return ProcessesRunning(helper).isEmpty(); }));
    const QStringList cores =
        QDir(program.Folder().Path())
            .entryList({QStringLiteral("core"), QStringLiteral("core.*")}, QDir::Files);
    // Looks inside any core before the list is required to be empty, so a failure also tells
    // whether the password leaked.
    for (const QString& core : cores) {
        QFile file(program.FilePath(core));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(firstPassword)) << core.toStdString() << " holds it";
    }
    EXPECT_EQ(cores, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, HelperCoreTest,
                         testing::Values(SignalCase{"Quit", SIGQUIT},
                                         SignalCase{"SegmentationFault", SIGSEGV}),
                         CaseName);

} // namespace
