// Outside files and displays as an attacker or an unlucky user leaves them: pipes,
// devices, unreadable and malformed files, displays that do not answer. The run
// never hangs, aborts or writes over what it could not read.

#include "ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// lstat looks at the name itself, so a link that leads to a pipe does not count as one, and a name
// that is missing gives false because the call fails.
bool IsFifo(const QString& fileName) {
    struct stat status {};
    return lstat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

class HostileInputsTest : public testing::Test {
protected:
    // A fatal failure here makes googletest skip the test's body, so no test goes on with a
    // program folder that is not ready. Each test gets a fresh fixture, and with it a
    // ProgramFolder of its own.
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }
    ProgramFolder m_program;
};

TEST_F(HostileInputsTest, SpecialSettingsFilesAreNeitherReadNorReplaced) {
    const QString settings = m_program.FilePath(QStringLiteral("Settings.ini"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever.
    // The run can only finish if it does not open the settings that way.
    ASSERT_EQ(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const ProgramRun fifo = m_program.Run({QStringLiteral("--help")});
    EXPECT_EQ(fifo.exitCode, 0);
    EXPECT_TRUE(fifo.err.startsWith("brindle: warning: Cannot read \"" + settings.toUtf8() +
                                    "\": it is a named pipe, not a regular file; the defaults "
                                    "are used and the file is left as it is.\n"))
        << fifo.err.toStdString();
    // The exit code and the warning would look the same if new settings had been saved over the
    // pipe; only the kind of the file tells.
    EXPECT_TRUE(IsFifo(settings));

    // The pipe has to go first, because QFile::link fails when the name is already taken.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), settings));
    const ProgramRun device = m_program.Run({QStringLiteral("--stdout")});
    EXPECT_EQ(device.exitCode, 0);
    // Standard output ends the last password with a newline too, so five passwords give five
    // newlines.
    EXPECT_EQ(device.out.count('\n'), 5); // the default batch
    EXPECT_TRUE(device.err.contains("it is a device, not a regular file"))
        << device.err.toStdString();
    // The link must still be a link: a save that renames a new file into place would have left a
    // regular file here.
    EXPECT_EQ(QFileInfo(settings).symLinkTarget(), QStringLiteral("/dev/zero"));
}

TEST_F(HostileInputsTest, OversizedSettingsFileIsRefusedAndKept) {
    const QString settings = m_program.FilePath(QStringLiteral("Settings.ini"));
    {
        // The inner block closes the file before the program starts.
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The LL suffix is needed: 8 * 1024 * 1024 * 1024 is 8589934592, too large for a 32-bit
        // int.
        ASSERT_TRUE(file.resize(8LL * 1024 * 1024 * 1024)); // sparse: 8 GB of nothing
    }
    const ProgramRun run = m_program.Run({QStringLiteral("--stdout")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("it is larger than 1 MiB")) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(settings).size(), 8LL * 1024 * 1024 * 1024);
}

TEST_F(HostileInputsTest, UnreadableTranslationIsSkippedWithAWarning) {
    // spoil puts something unreadable in place of the translation, and reason is the text expected
    // between the file's name and the closing words of the warning.
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* reason;
    };
    const QString po = m_program.FilePath(QStringLiteral("Languages/Brindle.de.po"));
    const Case cases[] = {
        {"DanglingLink",
         [](const QString& file) {
             QFile::remove(file);
             QFile::link(QStringLiteral("nowhere.po"), file);
         },
         "No such file or directory"},
        {"Pipe",
         [](const QString& file) {
             QFile::remove(file);
             mkfifo(QFile::encodeName(file).constData(), 0644);
         },
         "it is a named pipe, not a regular file"},
    };
    // The cases share one path and run in order, so each spoil first removes what is there: the
    // second one deletes the dangling link, as mkfifo would fail on a name in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(po);
        for (const char* command : {"--help", "--version", "--stdout"}) {
            const ProgramRun run =
                m_program.Run({QLatin1String(command)},
                              {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}});
            EXPECT_EQ(run.exitCode, 0) << command;
            // Only --help has its texts compared; for --version and --stdout the exit code alone
            // is checked.
            if (QLatin1String(command) == QLatin1String("--help")) {
                EXPECT_TRUE(run.out.startsWith("Command line parameters:"))
                    << run.out.toStdString();
                // Compared whole, so a second warning or a repeated one would fail the test.
                EXPECT_EQ(run.err, "brindle: warning: Cannot read \"" + po.toUtf8() +
                                       "\": " + c.reason + "; the interface stays in English.\n");
            }
        }
    }
}

TEST_F(HostileInputsTest, UnreadableToolkitTranslationIsSkippedToo) {
    const QString po =
        m_program.FilePath(QStringLiteral("Languages/LCLStrConsts/lclstrconsts.de.po"));
    ASSERT_TRUE(QFile::exists(po));
    // This clears the mode completely. Root can read such a file all the same, which is why the
    // run below passes true to be made as nobody.
    ASSERT_TRUE(QFile::setPermissions(po, QFileDevice::Permissions()));
    const ProgramRun run =
        m_program.Run({QStringLiteral("--help")},
                      {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}}, true);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "brindle: warning: Cannot read \"" + po.toUtf8() +
                           "\": Permission denied; the interface stays in English.\n");
}

TEST_F(HostileInputsTest, WordListThatIsNotUtf8IsRefusedNamingTheLine) {
    m_program.Folder().Write(QStringLiteral("Words/Latin.wordlist"),
                             "### header\ncaf\xE9\ncaf\xE8\n");
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nGeneratorType=2\r\nWordListName=Latin\r\n");
    const ProgramRun run = m_program.Run({QStringLiteral("--file"), QStringLiteral("out.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "brindle: The word list \"" +
                           m_program.FilePath(QStringLiteral("Words/Latin.wordlist")).toUtf8() +
                           "\" is not UTF-8 text: line 2 cannot be read.\n");
    // The refusal has to come before an output file is made, so not even an empty one may be left.
    EXPECT_FALSE(QFile::exists(m_program.FilePath(QStringLiteral("out.txt"))));
}

TEST_F(HostileInputsTest, WordListThatIsAPipeOrDeviceIsRefused) {
    const QString pipe = m_program.FilePath(QStringLiteral("Words/Pipe.wordlist"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // One entry is a name looked up among the word lists, the other an absolute path given as the
    // name. Both pairs must have the same type, hence the explicit QByteArray.
    for (const auto& [name, reason] :
         {std::pair{QStringLiteral("Pipe"), QByteArray("it is a named pipe, not a regular file")},
          std::pair{QStringLiteral("/dev/zero"),
                    QByteArray("it is a device, not a regular file")}}) {
        // Written anew for each entry, since the settings are what selects the word list.
        m_program.Folder().Write(QStringLiteral("Settings.ini"),
                                 "[General]\r\nGeneratorType=2\r\nWordListName=" + name.toUtf8() +
                                     "\r\n");
        const ProgramRun run = m_program.Run({QStringLiteral("--stdout")}, {}, false, 10000);
        EXPECT_EQ(run.exitCode, 1) << name.toStdString();
        EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    }
}

TEST_F(HostileInputsTest, DisplaysThatCannotServeTheRunAreRefused) {
    // error is matched against the start of standard error, so a case may leave out the part of
    // the message that depends on the system.
    struct Case {
        QStringList arguments;
        QMap<QString, QString> variables;
        QByteArray error;
    };
    // Empty arguments ask for the window. The first three errors stop after the colon, where the
    // cause follows; the last is a full line. The Wayland case points XDG_RUNTIME_DIR at the
    // program's folder, where no socket named wayland-99 has been made.
    const Case cases[] = {
        {{},
         {{QStringLiteral("DISPLAY"), QStringLiteral(":99")}},
         "brindle: the display DISPLAY=:99 cannot be reached for the window: "},
        {{QStringLiteral("--clipboard")},
         {{QStringLiteral("DISPLAY"), QStringLiteral(":99")}},
         "brindle: the display DISPLAY=:99 cannot be reached for the clipboard: "},
        {{},
         {{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-99")},
          {QStringLiteral("XDG_RUNTIME_DIR"), m_program.Folder().Path()}},
         "brindle: the display WAYLAND_DISPLAY=wayland-99 cannot be reached for the window: "},
        {{QStringLiteral("--clipboard")},
         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}},
         "brindle: the clipboard of the \"offscreen\" platform does not keep the passwords after "
         "this run has ended; use an X11 display, or --file NAME or --stdout.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = m_program.Run(c.arguments, c.variables);
        // A display that cannot be used gives 2, as wrong usage does, while an unreadable word
        // list gives 1.
        EXPECT_EQ(run.exitCode, 2) << c.error.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.error)) << run.err.toStdString();
        // The C++ runtime prints this word when an exception goes uncaught. The check on the start
        // of the text would not notice it further on.
        EXPECT_FALSE(run.err.contains("terminate")) << run.err.toStdString();
    }
}

TEST_F(HostileInputsTest, ClipboardHelperTypedByHandIsAUsageError) {
    const ProgramRun run = m_program.Run({QStringLiteral("--serve-clipboard")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QByteArray("brindle: --serve-clipboard is the internal helper of "
                                  "--clipboard and is not run by hand; use --clipboard.\n"));
}

} // namespace
