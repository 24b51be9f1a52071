// The whole program's run: the settings written back only after a run that did what it
// was asked, closed standard streams, and a display platform that cannot start.

#include "CaseTables.h"
#include "ProgramFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Not what a save would write (line feeds alone, an unknown key): any save shows.
constexpr char kOwnSettings[] = "[General]\nPasswordLength=7\nNotAKey=kept\n";

// The friend PrintTo is found by GoogleTest through argument-dependent lookup, so a failing case
// shows its name and expectations instead of raw bytes.
struct SettingsCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    bool settingsWritten;
    friend void PrintTo(const SettingsCase& c, std::ostream* out) {
        PrintCase(out, c.name, "exitCode", c.exitCode, "settingsWritten", c.settingsWritten);
    }
};

class SettingsAtEndTest : public testing::TestWithParam<SettingsCase> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a folder that is not ready is
    // not mistaken for a wrong exit status.
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }
    ProgramFolder m_program{"Words"};
};

TEST_P(SettingsAtEndTest, OnlyARunThatSucceededWritesThem) {
    // The file has to be in place before the run: the same bytes afterwards mean that no save took
    // place.
    m_program.Folder().Write(QStringLiteral("Settings.ini"), kOwnSettings);
    const ProgramRun run = m_program.Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    const QByteArray settings = m_program.Folder().Read(QStringLiteral("Settings.ini"));
    if (GetParam().settingsWritten) {
        // The text put there ends its lines with a bare line feed, so a carriage return after the
        // header can come only from a rewrite. The length 7 has to survive it, which shows that
        // the value was read and carried over.
        EXPECT_TRUE(settings.startsWith("[General]\r\n")) << settings.toStdString();
        EXPECT_TRUE(settings.contains("\r\nPasswordLength=7\r\n")) << settings.toStdString();
    } else {
        EXPECT_EQ(settings, QByteArray(kOwnSettings));
    }
}

// Status 2 stands for a command line that cannot be used, status 1 for a run that was understood
// but failed. In UnknownOption a valid option comes first, so accepting part of the line is not
// enough. In UnwritableFile the parent folders do not exist, and RefusedGeneration switches off
// lower case, upper case and digits together.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAtEndTest,
    testing::Values(
        SettingsCase{"FileWithoutName", {QStringLiteral("--file")}, 2, false},
        SettingsCase{
            "UnknownOption", {QStringLiteral("--stdout"), QStringLiteral("--nope")}, 2, false},
        SettingsCase{"UnwritableFile",
                     {QStringLiteral("--file"), QStringLiteral("no/such/folder/out.txt")},
                     1,
                     false},
        SettingsCase{"RefusedGeneration",
                     {QStringLiteral("--stdout"), QStringLiteral("--no-lower"),
                      QStringLiteral("--no-upper"), QStringLiteral("--no-digits")},
                     1,
                     false},
        SettingsCase{"Success", {QStringLiteral("--file"), QStringLiteral("out.txt")}, 0, true}),
    CaseName);

// Complements the FileWithoutName case above: there an existing file must stay as it is, here none
// may appear where there was none.
TEST(ProgramRunTest, NoSettingsFileIsMadeByAUsageError) {
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    EXPECT_EQ(program.Run({QStringLiteral("--file")}).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(program.FilePath(QStringLiteral("Settings.ini"))));
}

// The program run by a shell with some of its standard descriptors closed.
ProgramRun RunInShell(const ProgramFolder& program, const QString& redirections,
                      const QString& arguments) {
    QProcess shell;
    const QProcessEnvironment environment = ProgramFolder::PlainEnvironment();
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(program.Folder().Path());
    // The path is passed as $0 and quoted, so spaces in it do no harm; arguments and redirections
    // are pasted in as shell text and are split by the shell. With "--stdout" and ">&-" the
    // command becomes: exec "$0" --stdout >&-. Because of exec the program takes the shell's
    // place, and the exit status or signal seen below is its own.
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" %1 %2").arg(arguments, redirections),
                 program.FilePath(QStringLiteral("brindle"))});
    // A read from standard input then meets the end of the input instead of waiting for more.
    shell.closeWriteChannel();
    // False after 20 seconds, but also when bash could not be started. The second wait lets the
    // killed process end before the QProcess is destroyed; whatever it had printed is dropped.
    if (!shell.waitForFinished(20000)) {
        shell.kill();
        shell.waitForFinished();
        return {};
    }
    // After a crash exitCode() has no meaning, so -1 is given, which none of the tests expects.
    return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1,
            shell.readAllStandardOutput(), shell.readAllStandardError()};
}

TEST(ProgramRunTest, ClosedStandardOutputIsReportedNotWrittenElsewhere) {
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const ProgramRun run = RunInShell(program, QStringLiteral(">&-"), QStringLiteral("--stdout"));
    EXPECT_EQ(run.exitCode, 1);
    // All of standard error is compared, so a second message would fail the test too. The ending
    // is the system's text for EBADF.
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot write to standard output: Bad file "
                                  "descriptor\n"));
    EXPECT_FALSE(QFileInfo::exists(program.FilePath(QStringLiteral("Settings.ini"))));
}

// A newly opened file gets the lowest free descriptor. With 0, 1 and 2 closed, out.txt could
// become one of them, and text meant for a standard stream would then land among the passwords.
TEST(ProgramRunTest, ClosedStandardDescriptorsNeverBecomeTheOutputFile) {
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const ProgramRun run = RunInShell(program, QStringLiteral("<&- >&- 2>&-"),
                                      QStringLiteral("--file out.txt --count=3 --length=8"));
    EXPECT_EQ(run.exitCode, 0);
    // Three passwords of eight characters, as asked: two followed by CR LF, then the last. The
    // classes leave out i, l, o, I, O, 0 and 1. The anchors make stray text before or after the
    // batch fail the match.
    const QRegularExpression batch(
        QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{8}\\r\\n){2}[a-hjkmnp-zA-HJ-NP-Z2-9]{8}$"));
    const QByteArray written = program.Folder().Read(QStringLiteral("out.txt"));
    EXPECT_TRUE(batch.match(QString::fromLatin1(written)).hasMatch()) << written.toStdString();
}

// Qt ends the process when its platform cannot start; the run says so with status 2.
TEST(ProgramRunTest, PlatformThatCannotStartEndsWithTheUsageStatus) {
    ProgramFolder program;
    ASSERT_TRUE(program.Ready());
    // No platform plugin has this name, so Qt cannot load one, whatever display the machine has.
    const ProgramRun run =
        program.Run({}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform")}});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("brindle: the display platform could not start: "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("nosuchplatform")) << run.err.toStdString();
}

} // namespace
