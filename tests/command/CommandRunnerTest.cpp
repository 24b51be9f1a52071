/*
 * Drives CommandRunner from a parsed or hand-built command to what the user would see: a file,
 * standard output, the clipboard or an error report. The fixture holds the parameters, a scripted
 * random source and the captured streams; a test edits these first, then calls Run, which builds a
 * new runner from them and turns a thrown error into an exit status and a "brindle: " line. Draws
 * and stream text carry over between runs within one test, so a second run takes the script's
 * second batch and tests clear a stream before comparing it again.
 */
#include "command/CommandRunner.h"

#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "command/ExitStatus.h"
#include "program/ProgramRun.h"
#include "random/Mt19937.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"
#include "text/UserError.h"
#include "text/Warnings.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class CommandRunnerTest : public testing::Test {
protected:
    // Each batch: two passwords of two characters from "ab", drawn as "ab" and "ba";
    // the script holds two batches.
    CommandRunnerTest()
        : m_source(ScriptedRandom::Draws(
              {{0, 2}, {1, 2}, {1, 2}, {0, 2}, {0, 2}, {1, 2}, {1, 2}, {0, 2}})) {
        // The script depends on these values: a draw of {0, 2} picks index 0 of two characters,
        // "a", and {1, 2} picks "b". Two passwords of two characters use four draws, so the eight
        // scripted draws last for two runs.
        m_parameters.GeneratorType = gtCharacters;
        m_parameters.UseCustomChars = true;
        m_parameters.CustomChars = QStringLiteral("ab");
        m_parameters.PasswordLength = 2;
        m_parameters.NumberOfPasswords = 2;
    }

    // The exit status of the program's run, with its report in m_err.
    ExitStatus Run(const Command& command) {
        // The return type is spelled out because the lambda would otherwise return the source by
        // value, and the draws must come from m_source itself for WordsDrawn to count them.
        return Run(command, [this]() -> RandomSource& { return m_source; });
    }
    ExitStatus Run(const Command& command, CommandRunner::RandomSourceProvider source) {
        // The publisher and the clearing time are handed over here, so a test has to set
        // m_clipboard before it calls Run.
        CommandRunner runner(m_parameters, std::move(source), m_out, m_clipboard,
                             m_clipboardClearSeconds);
        return RunReported(m_err, [&] {
            // Success is returned only when the runner comes back without throwing; every other
            // status comes from RunReported.
            runner.Run(command);
            return ExitStatus::Success;
        });
    }
    Command ToFile(const QString& name) const {
        return {CommandKind::File, m_folder.FilePath(name)};
    }

    TempFolder m_folder;
    PasswordParameters m_parameters;
    ScriptedRandom m_source;
    std::ostringstream m_out;
    std::ostringstream m_err;
    CommandRunner::ClipboardPublisher m_clipboard;
    int m_clipboardClearSeconds = 0;
};

TEST_F(CommandRunnerTest, FileReceivesTheBatchExactly) {
    EXPECT_EQ(Run(ToFile(QStringLiteral("out.txt"))), ExitStatus::Success);
    // The line break stands between passwords and not after the last one, unlike on standard
    // output.
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("ab\r\nba"));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(CommandRunnerTest, StdoutEndsEveryPasswordWithLineFeed) {
    EXPECT_EQ(Run({CommandKind::Stdout, {}}), ExitStatus::Success);
    EXPECT_EQ(m_out.str(), "ab\nba\n");
}

TEST_F(CommandRunnerTest, StdoutOfAnEmptyBatchIsEmpty) {
    // Two passwords are still asked for, so this also shows that empty ones do not leave bare line
    // feeds behind.
    m_parameters.UseCustomFormat = true; // with an empty pattern every password is empty
    EXPECT_EQ(Run({CommandKind::Stdout, {}}), ExitStatus::Success);
    EXPECT_EQ(m_out.str(), "");
}

TEST_F(CommandRunnerTest, RefusedGenerationReportsAndLeavesTheFileAlone) {
    // Without the custom set these parameters select no characters at all, so generation is
    // refused.
    m_parameters.UseCustomChars = false;
    m_folder.Write(QStringLiteral("out.txt"), "keep me");
    EXPECT_EQ(Run(ToFile(QStringLiteral("out.txt"))), ExitStatus::Failure);
    EXPECT_EQ(m_err.str(), "brindle: Selected parameters do not allow any characters to be used "
                           "for generation of passwords.\n");
    // The old content survives only if the batch is generated before the file is opened for
    // writing.
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("keep me"));
}

TEST_F(CommandRunnerTest, UnavailableSecureSourceRefusesGeneration) {
    m_folder.Write(QStringLiteral("out.txt"), "keep me");
    // The provider fails when it is asked for a source, before there is anything to draw from. A
    // lambda that only throws would be deduced to return void, hence the explicit type.
    const ExitStatus status = Run(ToFile(QStringLiteral("out.txt")), []() -> RandomSource& {
        throw RandomSourceError(
            QStringLiteral("The secure random number generator could not be initialised."));
    });
    EXPECT_EQ(status, ExitStatus::Failure);
    EXPECT_EQ(m_err.str(),
              "brindle: The secure random number generator could not be initialised.\n");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("keep me"));
}

TEST_F(CommandRunnerTest, MissingFileNameIsAUsageError) {
    // A missing name and an empty one are separate states of the optional, and both must count as
    // no name.
    for (const Command& command :
         {Command{CommandKind::File, std::nullopt}, Command{CommandKind::File, QString()}}) {
        // The report of the first pass would otherwise still stand before that of the second.
        m_err.str({});
        EXPECT_EQ(Run(command), ExitStatus::Usage);
        EXPECT_EQ(m_err.str(), "brindle: --file needs the name of the file to write.\n");
    }
    // The name is checked before generation, so a usage error uses up no random numbers.
    EXPECT_EQ(m_source.WordsDrawn(), 0u);
}

TEST_F(CommandRunnerTest, UnwritableFileIsNamedInTheError) {
    const Command command = ToFile(QStringLiteral("no/such/folder.txt"));
    EXPECT_EQ(Run(command), ExitStatus::Failure);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // reason after the colon is left uncompared and is printed if the test fails.
    EXPECT_EQ(
        m_err.str().rfind("brindle: Cannot write \"" + command.FileName->toStdString() + "\": ", 0),
        0u)
        << m_err.str();
}

TEST_F(CommandRunnerTest, SavedParametersAreBoundedLikeTheWindowsControls) {
    // A real generator is needed here: the script has eight draws, all for a set of two
    // characters, and this password takes a thousand from the default set.
    Mt19937 source;
    TSettings defaults;
    defaults.ResetDefaults();
    m_parameters = defaults;
    m_parameters.PasswordLength = 5000;
    m_parameters.NumberOfPasswords = 0;
    EXPECT_EQ(Run({CommandKind::Stdout, {}}, [&source]() -> RandomSource& { return source; }),
              ExitStatus::Success);
    // The length of 5000 is cut to 1000 and the count of 0 raised to 1, which gives 1000 + 1
    // characters.
    EXPECT_EQ(m_out.str().size(), 1001u); // one password of 1000 characters and its line feed
}

TEST_F(CommandRunnerTest, ClipboardReceivesTheBatchOrItsFailureIsReported) {
    QString published;
    // Starts at a value the runner is not expected to pass, so the 0 checked below must have come
    // from the call.
    int clearAfter = -1;
    m_clipboard = [&](const QString& text, int seconds) {
        published = text;
        clearAfter = seconds;
    };
    EXPECT_EQ(Run({CommandKind::Clipboard, {}}), ExitStatus::Success);
    EXPECT_EQ(published, QStringLiteral("ab\r\nba"));
    EXPECT_EQ(clearAfter, 0);

    // The next Run builds a new runner and so picks up this publisher. Its UserError must end as a
    // failure with the message reported, not escape from the test.
    m_clipboard = [](const QString&, int) { throw UserError(QStringLiteral("no clipboard here")); };
    EXPECT_EQ(Run({CommandKind::Clipboard, {}}), ExitStatus::Failure);
    EXPECT_EQ(m_err.str(), "brindle: no clipboard here\n");
}

TEST_F(CommandRunnerTest, RefusedGenerationLeavesTheClipboardAlone) {
    bool published = false;
    m_clipboard = [&published](const QString&, int) { published = true; };
    m_parameters.UseCustomChars = false;
    EXPECT_EQ(Run({CommandKind::Clipboard, {}}), ExitStatus::Failure);
    EXPECT_FALSE(published);
}

TEST_F(CommandRunnerTest, OptionsChangeTheRunOnlyAndTheClipboardsTime) {
    m_clipboardClearSeconds = 30;
    const PasswordParameters saved = m_parameters;
    int clearAfter = -1;
    m_clipboard = [&clearAfter](const QString&, int seconds) { clearAfter = seconds; };
    EXPECT_EQ(Run({CommandKind::Clipboard, {}}), ExitStatus::Success);
    EXPECT_EQ(clearAfter, 30) << "the saved time";

    // "ab" twice, then the script's second batch: "ab" and "ba" as one password of four.
    const Command command = ParseCommandLine(
        {QStringLiteral("--clipboard"), QStringLiteral("--clear-after=5"),
         QStringLiteral("--length=4"), QStringLiteral("--count"), QStringLiteral("1")});
    QString published;
    m_clipboard = [&](const QString& text, int seconds) {
        published = text;
        clearAfter = seconds;
    };
    EXPECT_EQ(Run(command), ExitStatus::Success);
    // The second batch draws 0, 1, 1, 0, which read as one password of four characters is "abba".
    EXPECT_EQ(published, QStringLiteral("abba"));
    EXPECT_EQ(clearAfter, 5);
    EXPECT_EQ(m_parameters.PasswordLength, saved.PasswordLength);

    // The runner keeps its own copy: a second run without options is the saved one.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}, {1, 2}, {0, 2}, {0, 2}, {1, 2}}));
    CommandRunner runner(
        m_parameters, [&source]() -> RandomSource& { return source; }, m_out);
    runner.Run(ParseCommandLine({QStringLiteral("--stdout"), QStringLiteral("--count=1")}));
    runner.Run({CommandKind::Stdout, {}});
    EXPECT_EQ(m_out.str(), "ab\nba\nab\n");
}

TEST_F(CommandRunnerTest, HelpAndVersionGoToStandardOutput) {
    EXPECT_EQ(Run({CommandKind::Help, {}}), ExitStatus::Success);
    EXPECT_EQ(m_out.str(),
              "Command line parameters:\n"
              "\n"
              "--file <filename> - generate passwords and store them in the specified file.\n"
              "--clipboard - generate passwords and copy them into the clipboard.\n"
              "--stdout - generate passwords and write them to standard output, one per line.\n"
              "--qr - generate one password and print it as a QR code for a phone to scan, "
              "without its text.\n"
              "--strength - print the strength of one password in bits, for the saved "
              "parameters and the options; nothing is generated.\n"
              "--profiles - list the saved profiles, one name per line.\n"
              "--sites - list the sites whose published rules are known, one domain per "
              "line.\n"
              "--help - show this help.\n"
              "--version - show the version.\n"
              "\n" +
                  CommandOptionsHelp()
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                      .toStdString() +
                  "\n");
    // The help text is cleared so that the version is compared alone.
    m_out.str({});
    EXPECT_EQ(Run({CommandKind::Version, {}}), ExitStatus::Success);
    EXPECT_EQ(m_out.str(), "Brindle 2.2\n");
    EXPECT_EQ(m_err.str(), "");
    EXPECT_EQ(m_source.WordsDrawn(), 0u);
}

// What the rules' brackets held beyond printable ASCII is named on standard error
// (through the warning sink), and the batch and the strength hold none of it.
TEST_F(CommandRunnerTest, RulesWarnOfIgnoredCharacters) {
    QStringList warnings;
    // The sink is set for the whole process and holds a reference to a local list, so it has to be
    // removed before the test returns.
    SetWarningSink([&warnings](const QString& message) { warnings.append(message); });
    // With the two signs ignored, "a" and "b" remain, so the scripted draws still give the usual
    // batch.
    m_parameters.PasswordRules = QStringLiteral("allowed: [a\u00a7b\u00a3]");
    EXPECT_EQ(Run({CommandKind::Stdout, std::nullopt, {}}), ExitStatus::Success);
    EXPECT_EQ(m_out.str(), "ab\nba\n");
    EXPECT_EQ(Run({CommandKind::Strength, std::nullopt, {}}), ExitStatus::Success);
    EXPECT_EQ(Run({CommandKind::Version, std::nullopt, {}}), ExitStatus::Success);
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and skip
    // this line.
    SetWarningSink({});
    const QString notice = QStringLiteral("The password rules' brackets hold characters other than "
                                          "printable ASCII, which are ignored: \u00a7 \u00a3");
    // One notice each from the batch and the strength; the version does not look at the rules and
    // adds none.
    EXPECT_EQ(warnings, QStringList({notice, notice}));
    EXPECT_EQ(m_err.str(), "");
}

} // namespace
