/*
 * Runs TCommandRunner against a scripted random source, string streams, a temporary folder and a
 * replaceable clipboard function, so that every result can be compared exactly. A test adjusts the
 * fixture's members first and then calls Run, which builds a fresh runner from them. The checks
 * cover the exit status, the bytes delivered to the file, stream or clipboard, and the error text.
 * Several also make sure that a refused command changes nothing.
 */
#include "app/TCommandRunner.h"

#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "app/uSettingsParameters.h"
#include "generator/Mt19937.h"
#include "generator/SecureRandom.h"
#include "text/TUserError.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class CommandRunnerTest : public testing::Test {
protected:
    // Each batch: two passwords of two characters from "ab", drawn as "ab" and "ba";
    // the script holds two batches.
    CommandRunnerTest()
        : m_source({ScriptedRandom::WordFor(0, 2), ScriptedRandom::WordFor(1, 2),
                    ScriptedRandom::WordFor(1, 2), ScriptedRandom::WordFor(0, 2),
                    ScriptedRandom::WordFor(0, 2), ScriptedRandom::WordFor(1, 2),
                    ScriptedRandom::WordFor(1, 2), ScriptedRandom::WordFor(0, 2)}) {
        // The custom set is "ab", so a drawn 0 gives "a" and a drawn 1 gives "b": the draws 0, 1,
        // 1, 0 make "ab" and "ba".
        m_parameters.GeneratorType = gtCharacters;
        m_parameters.UseCustomChars = true;
        m_parameters.CustomChars = QStringLiteral("ab");
        m_parameters.PasswordLength = 2;
        m_parameters.NumberOfPasswords = 2;
    }

    int Run(const TCommand& command) {
        // Handed over by reference, so a second Run in the same test goes on in the script where
        // the first one stopped.
        return Run(command, [this]() -> RandomSource& { return m_source; });
    }
    int Run(const TCommand& command, TCommandRunner::RandomSourceProvider source) {
        // The parameters are fetched through a function, while the streams and the clipboard
        // function come from the fixture; all must be set up before Run.
        TCommandRunner runner([this] { return m_parameters; }, std::move(source), m_out, m_err,
                              m_clipboard);
        return runner.Run(command);
    }
    TCommand ToFile(const QString& name) const {
        return {TCommandKind::File, m_folder.FilePath(name)};
    }

    TempFolder m_folder;
    TPasswordParameters m_parameters;
    ScriptedRandom m_source;
    std::ostringstream m_out;
    std::ostringstream m_err;
    // Stays empty unless a test assigns it, which only the clipboard tests do.
    TCommandRunner::ClipboardPublisher m_clipboard;
};

TEST_F(CommandRunnerTest, FileReceivesTheBatchExactly) {
    EXPECT_EQ(Run(ToFile(QStringLiteral("out.txt"))), TCommandRunner::kSuccess);
    // CR LF stands between the passwords and nothing follows the last one.
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("ab\r\nba"));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "");
}

// Unlike the file, standard output gets a bare line feed, and one after the last password too.
TEST_F(CommandRunnerTest, StdoutEndsEveryPasswordWithLineFeed) {
    EXPECT_EQ(Run({TCommandKind::Stdout, {}}), TCommandRunner::kSuccess);
    EXPECT_EQ(m_out.str(), "ab\nba\n");
}

TEST_F(CommandRunnerTest, StdoutOfAnEmptyBatchIsEmpty) {
    m_parameters.UseCustomFormat = true; // with an empty pattern every password is empty
    EXPECT_EQ(Run({TCommandKind::Stdout, {}}), TCommandRunner::kSuccess);
    // Two passwords are still asked for, yet not even their line feeds may appear.
    EXPECT_EQ(m_out.str(), "");
}

// Without the custom set no characters remain to choose from. The old content must survive, so
// generation has to succeed before the file is opened for writing.
TEST_F(CommandRunnerTest, RefusedGenerationReportsAndLeavesTheFileAlone) {
    m_parameters.UseCustomChars = false;
    m_folder.Write(QStringLiteral("out.txt"), "keep me");
    EXPECT_EQ(Run(ToFile(QStringLiteral("out.txt"))), TCommandRunner::kFailure);
    EXPECT_EQ(m_err.str(), "brindle: Selected parameters do not allow any characters to be used "
                           "for generation of passwords.\n");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("keep me"));
}

TEST_F(CommandRunnerTest, UnavailableSecureSourceRefusesGeneration) {
    m_folder.Write(QStringLiteral("out.txt"), "keep me");
    // The provider itself throws, so the failure comes while the source is being obtained, before
    // any password exists.
    const int status = Run(ToFile(QStringLiteral("out.txt")), []() -> RandomSource& {
        throw RandomSourceError("The secure random number generator could not be initialised.");
    });
    EXPECT_EQ(status, TCommandRunner::kFailure);
    EXPECT_EQ(m_err.str(),
              "brindle: The secure random number generator could not be initialised.\n");
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("keep me"));
}

// A missing name and an empty one count alike as usage errors, distinct from kFailure.
TEST_F(CommandRunnerTest, MissingFileNameIsAUsageError) {
    for (const TCommand& command :
         {TCommand{TCommandKind::File, std::nullopt}, TCommand{TCommandKind::File, QString()}}) {
        // Both rounds write to the same stream; without the reset the second comparison would see
        // two messages.
        m_err.str({});
        EXPECT_EQ(Run(command), TCommandRunner::kUsage);
        EXPECT_EQ(m_err.str(), "brindle: --file needs the name of the file to write.\n");
    }
    // The name is checked before any random word is used.
    EXPECT_EQ(m_source.WordsDrawn(), 0u);
}

TEST_F(CommandRunnerTest, UnwritableFileIsNamedInTheError) {
    const TCommand command = ToFile(QStringLiteral("no/such/folder.txt"));
    EXPECT_EQ(Run(command), TCommandRunner::kFailure);
    // rfind with position 0 can match only at the very start, so this tests a prefix. The reason
    // after the colon is left open, and the whole message is printed if the test fails.
    EXPECT_EQ(
        m_err.str().rfind("brindle: Cannot write \"" + command.FileName->toStdString() + "\": ", 0),
        0u)
        << m_err.str();
}

TEST_F(CommandRunnerTest, SavedParametersAreBoundedLikeTheWindowsControls) {
    // The script's eight words would not be enough for 1000 characters, so a real generator is
    // used; only the length of the output matters.
    Mt19937 source;
    TSettings defaults;
    defaults.ResetDefaults();
    m_parameters = PasswordParametersFromSettings(defaults);
    // Both values lie outside the bounds: 5000 is cut to 1000 and 0 is raised to 1.
    m_parameters.PasswordLength = 5000;
    m_parameters.NumberOfPasswords = 0;
    EXPECT_EQ(Run({TCommandKind::Stdout, {}}, [&source]() -> RandomSource& { return source; }),
              TCommandRunner::kSuccess);
    EXPECT_EQ(m_out.str().size(), 1001u); // one password of 1000 characters and its line feed
}

// The clipboard text has the same CR LF form as the file. The two runs use four words each, which
// is the whole script.
TEST_F(CommandRunnerTest, ClipboardReceivesTheBatchOrItsFailureIsReported) {
    QString published;
    m_clipboard = [&published](const QString& text) { published = text; };
    EXPECT_EQ(Run({TCommandKind::Clipboard, {}}), TCommandRunner::kSuccess);
    EXPECT_EQ(published, QStringLiteral("ab\r\nba"));

    // An exception from the publisher must become a failure status and a message, not leave Run.
    m_clipboard = [](const QString&) { throw TUserError(QStringLiteral("no clipboard here")); };
    EXPECT_EQ(Run({TCommandKind::Clipboard, {}}), TCommandRunner::kFailure);
    EXPECT_EQ(m_err.str(), "brindle: no clipboard here\n");
}

TEST_F(CommandRunnerTest, RefusedGenerationLeavesTheClipboardAlone) {
    bool published = false;
    // The flag would record any call, even one with an empty text.
    m_clipboard = [&published](const QString&) { published = true; };
    m_parameters.UseCustomChars = false;
    EXPECT_EQ(Run({TCommandKind::Clipboard, {}}), TCommandRunner::kFailure);
    EXPECT_FALSE(published);
}

TEST_F(CommandRunnerTest, HelpAndVersionGoToStandardOutput) {
    EXPECT_EQ(Run({TCommandKind::Help, {}}), TCommandRunner::kSuccess);
    // The usage text holds CR LF; standard output is expected to have plain line feeds and one
    // more at the end.
    EXPECT_EQ(m_out.str(), QString(GetCommandLineUsage())
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .toStdString() +
                               "\n");
    // Clears the help text so that the version is compared alone.
    m_out.str({});
    EXPECT_EQ(Run({TCommandKind::Version, {}}), TCommandRunner::kSuccess);
    EXPECT_EQ(m_out.str(), "Brindle 2.2\n");
    EXPECT_EQ(m_source.WordsDrawn(), 0u);
}

} // namespace
