// Settings.ini values that are not UTF-8, as the built program reads and writes
// them: a word list whose file name is not UTF-8 is found from its saved name as
// --list finds it, and the name is written back byte for byte.

#include "ProgramFolder.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(SettingsBytesTest, AWordListNameThatIsNotUtf8IsFoundAndKept) {
    const ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const QByteArray list =
        QFile::encodeName(program.FilePath(QStringLiteral("Words/"))) + "caf\xE9.wordlist";
    const int file = open(list.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    const QByteArray words = "### two words\nonly\nonly\n";
    ASSERT_EQ(write(file, words.constData(), static_cast<size_t>(words.size())), words.size());
    close(file);
    const QByteArray settings =
        "[General]\r\nGeneratorType=2\r\nNumberOfWords=2\r\nWordDelimiter=\"-\"\r\n"
        "WordListName=caf\xE9\r\n";
    program.Folder().Write(QStringLiteral("Settings.ini"), settings);

    const ProgramRun run = program.Run({QStringLiteral("--stdout"), QStringLiteral("--count=2")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray("only-only\nonly-only\n"));
    EXPECT_EQ(run.err, QByteArray());
    const QByteArray written = program.Folder().Read(QStringLiteral("Settings.ini"));
    EXPECT_TRUE(written.contains("\r\nWordListName=caf\xE9\r\n")) << written.toStdString();
    EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << written.toStdString();
}

} // namespace
