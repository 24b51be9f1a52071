// The built program run as a process, from a copy in a temporary folder of its own.

#include "CaseTables.h"
#include "FileMode.h"
#include "ProgramFolder.h"
#include "SettingsFiles.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each test starts the built program as its own process in a fresh folder, then checks what came
// back: exit code, standard output, standard error and the files left behind. Inputs reach the
// program as files written before the run, chiefly Settings.ini, because Run passes nothing but
// arguments and LANG. The order is therefore write, run, read: a file written after Run has no
// part in that result. Exit code 2 stands for a command line or display the run cannot start with,
// and 1 for a run that started and had to give up.
class CommandLineTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test goes on to run
    // a program that was not copied.
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }

    // Runs the program in its folder with LANG=C, or the LANG given; as the user
    // nobody when asked, so that file permissions hold even when the tests run as root.
    ProgramRun Run(const QStringList& arguments, bool asNobody = false,
                   const QString& lang = QStringLiteral("C")) const {
        return m_program.Run(arguments, {{QStringLiteral("LANG"), lang}}, asNobody);
    }

    // The shipped word lists beside the program, but no translations: the language
    // test lays out its own.
    ProgramFolder m_program{"Words"};
    // This reference points into m_program, so it has to be declared after it: members are
    // initialized in the order of their declaration.
    const TempFolder& m_folder = m_program.Folder();
};

TEST_F(CommandLineTest, FileHoldsFivePasswordsOfTheDefaultSet) {
    const ProgramRun result = Run({QStringLiteral("--file"), QStringLiteral("out.txt")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    const QByteArray bytes = m_folder.Read(QStringLiteral("out.txt"));
    // Four passwords each end in CR LF and the fifth ends the file bare. The set leaves out i, l,
    // o, I, O, 0 and 1, so a look-alike character in the file fails the match.
    const QRegularExpression fivePasswords(
        QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r\\n){4}[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));
    EXPECT_TRUE(fivePasswords.match(QString::fromLatin1(bytes)).hasMatch()) << bytes.toStdString();
    // The mode is octal: read and write for the owner, nothing for group and others, since the
    // file holds passwords.
    EXPECT_EQ(PosixMode(m_folder.FilePath(QStringLiteral("out.txt"))), 0600u);
}

TEST_F(CommandLineTest, NonAsciiFileNameIsUsedUnchanged) {
    // One two-byte and one four-byte UTF-8 character, the latter a surrogate pair in QString, so a
    // conversion through a narrower encoding would lose the name.
    const QString name = QString::fromUtf8("p\xC3\xA4sse \xF0\x9F\x94\x91.txt");
    EXPECT_EQ(Run({QStringLiteral("--file"), name}).exitCode, 0);
    // Reading under the same name proves the name survived. The size is 58 bytes: five passwords
    // of 10 characters and four CR LF pairs between them.
    EXPECT_EQ(m_folder.Read(name).size(), 5 * 10 + 4 * 2);
}

TEST_F(CommandLineTest, FileWithoutNameFails) {
    const ProgramRun result = Run({QStringLiteral("--file")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, QByteArray("brindle: --file needs the name of the file to write.\n"));
}

TEST_F(CommandLineTest, MissingFolderIsNamed) {
    const ProgramRun result = Run({QStringLiteral("--file"), QStringLiteral("missing/out.txt")});
    EXPECT_EQ(result.exitCode, 1);
    // The comparison stops at the colon, so the reason that follows may differ between systems.
    EXPECT_TRUE(result.err.startsWith("brindle: Cannot write \"missing/out.txt\": "))
        << result.err.toStdString();
}

TEST_F(CommandLineTest, ReadOnlyTargetIsRefusedAndKept) {
    m_folder.Write(QStringLiteral("out.txt"), "old passwords");
    const QString target = m_folder.FilePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    // The folder is the ordinary user's too, so only the file's own mode stops the write.
    QFile::setPermissions(m_folder.Path(), QFileDevice::Permissions(0x7777));
    const ProgramRun result = Run({QStringLiteral("--file"), QStringLiteral("out.txt")}, true);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.startsWith("brindle: Cannot write \"out.txt\": "))
        << result.err.toStdString();
    // The old text must still be whole: a program that emptied the file before noticing the
    // refusal would fail here, not at the exit code.
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("old passwords"));
}

TEST_F(CommandLineTest, StdoutWritesOnePasswordPerLine) {
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    EXPECT_EQ(result.exitCode, 0);
    // Unlike the file, standard output uses a bare LF and ends the last line too, so five
    // passwords make 5 * 11 = 55 bytes.
    const QRegularExpression fiveLines(QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\n){5}$"));
    EXPECT_TRUE(fiveLines.match(QString::fromLatin1(result.out)).hasMatch())
        << result.out.toStdString();
}

TEST_F(CommandLineTest, HelpAndVersion) {
    const ProgramRun help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Command line parameters:\n\n--file <filename> - "));
    const ProgramRun version = Run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("Brindle 2.2\n"));
}

TEST_F(CommandLineTest, WithoutADisplayTheWindowRunSaysWhatToUseInstead) {
    // An upper-case switch is no command: the run wants the window.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("--FILE"), QStringLiteral("x")},
          QStringList{QStringLiteral("--clipboard")}}) {
        const ProgramRun result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.startsWith("brindle: no display is available for the "));
        EXPECT_TRUE(
            result.err.endsWith("; to generate without one, use --file NAME or --stdout.\n"))
            << result.err.toStdString();
    }
    // Had the switch been matched without regard to case, the second run would have written its
    // passwords to this file.
    EXPECT_FALSE(QFile::exists(m_folder.FilePath(QStringLiteral("x"))));
}

TEST_F(CommandLineTest, SavedParametersAreUsedAndWrittenBack) {
    // The input differs from what the program writes in three ways: bare LF line ends, most keys
    // missing and one key the program does not know.
    m_folder.Write(QStringLiteral("Settings.ini"),
                   "[General]\nPasswordLength=16\nNumberOfPasswords=3\nUseUpperLetters=0\n"
                   "Extra=dropped\n");
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    EXPECT_EQ(result.exitCode, 0);
    const QRegularExpression threeLower(QStringLiteral("^([a-hjkmnp-z2-9]{16}\\n){3}$"));
    EXPECT_TRUE(threeLower.match(QString::fromLatin1(result.out)).hasMatch())
        << result.out.toStdString();
    // Starting from the default file and changing three values states the whole result: missing
    // keys are filled in, Extra is gone and the line ends are the program's own. A new setting has
    // to be added to DefaultSettingsFile for this to hold.
    QByteArray expected = DefaultSettingsFile();
    expected.replace("PasswordLength=10", "PasswordLength=16")
        .replace("NumberOfPasswords=5", "NumberOfPasswords=3")
        .replace("UseUpperLetters=1", "UseUpperLetters=0");
    EXPECT_EQ(m_folder.Read(QStringLiteral("Settings.ini")), expected);
}

TEST_F(CommandLineTest, StorageIniMovesTheSettingsFolder) {
    // The placeholder stands for the program's folder. No slash follows it here, yet the conf
    // folder below the program must be the one found.
    m_folder.Write(QStringLiteral("Storage.ini"), "#APPDIR#conf");
    ASSERT_TRUE(QDir(m_folder.Path()).mkdir(QStringLiteral("conf")));
    m_folder.Write(QStringLiteral("conf/Settings.ini"), "[General]\r\nPasswordLength=4\r\n");
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    // The first line feed at index 4 means a password of 4 characters, so the length came from
    // conf/Settings.ini and not from the default of 10.
    EXPECT_EQ(result.out.indexOf('\n'), 4) << result.out.toStdString();
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("conf/Settings.ini")).contains("\r\nPasswordLength=4\r\n"));
    EXPECT_FALSE(QFile::exists(m_folder.FilePath(QStringLiteral("Settings.ini"))));
}

TEST_F(CommandLineTest, StoredNumbersAreBoundedByTheWindowsLimits) {
    // Length and count lie outside the limits on opposite sides: 5000 comes down to 1000 and 0
    // goes up to 1. The generator type of 9 must not stop the run either.
    m_folder.Write(
        QStringLiteral("Settings.ini"),
        "[General]\r\nPasswordLength=5000\r\nNumberOfPasswords=0\r\nGeneratorType=9\r\n");
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    EXPECT_EQ(result.exitCode, 0);
    // 1000 characters plus one line feed; a second password or an unbounded length would give
    // another size.
    EXPECT_EQ(result.out.size(), 1001) << "one password of 1000 characters";
    // Bounding happens where the number is used, not where it is stored, so writing the settings
    // back must not turn 5000 into 1000.
    EXPECT_TRUE(
        m_folder.Read(QStringLiteral("Settings.ini")).contains("\r\nPasswordLength=5000\r\n"))
        << "the stored value itself is kept";
}

TEST_F(CommandLineTest, RefusedGenerationLeavesTheOutputFileAlone) {
    // With all three classes off and no custom characters the set to draw from is empty, which
    // makes the generation itself refuse.
    m_folder.Write(QStringLiteral("Settings.ini"),
                   "[General]\r\nUseLowerLetters=0\r\nUseUpperLetters=0\r\nUseDigits=0\r\n");
    m_folder.Write(QStringLiteral("out.txt"), "old passwords");
    const ProgramRun result = Run({QStringLiteral("--file"), QStringLiteral("out.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, QByteArray("brindle: Selected parameters do not allow any characters to "
                                     "be used for generation of passwords.\n"));
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("old passwords"));
}

// Reads the list independently of the program, so the test has something to compare with. Text is
// split at LF alone: a CR would stay on the word and the later lookups would miss. The empty piece
// after a final line feed is dropped along with the ### lines.
QStringList ShippedEnglishWords(const TempFolder& folder) {
    QStringList words;
    for (const QByteArray& line :
         folder.Read(QStringLiteral("Words/English.wordlist")).split('\n')) {
        if (!line.startsWith("###") && !line.isEmpty()) {
            words.append(QString::fromUtf8(line));
        }
    }
    return words;
}

TEST_F(CommandLineTest, PassPhrasesComeFromTheShippedList) {
    // The quotes keep the single space of the delimiter as a value. NumberOfPasswords is left out,
    // so the default of 5 applies.
    m_folder.Write(QStringLiteral("Settings.ini"),
                   "[General]\r\nGeneratorType=2\r\nWordListName=English\r\nNumberOfWords=4\r\n"
                   "WordDelimiter=\" \"\r\nWordCase=3\r\n");
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList english = ShippedEnglishWords(m_folder);
    ASSERT_EQ(english.size(), 7776);
    const QStringList lines =
        QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        // Four words mean exactly three spaces, so a list entry that itself held a space would be
        // caught here.
        ASSERT_EQ(words.size(), 4) << line.toStdString();
        for (const QString& word : words) {
            EXPECT_EQ(word.at(0), word.at(0).toUpper()) << word.toStdString();
            // The capital was added by the program, so it is undone before the word is looked up
            // in the list.
            EXPECT_TRUE(english.contains(word.toLower())) << word.toStdString();
        }
    }
}

TEST_F(CommandLineTest, WordListGivenByFullPath) {
    // A list with one entry takes the chance out of the draw, so the output can be compared
    // exactly: two words joined by the default hyphen.
    m_folder.Write(QStringLiteral("mine.txt"), "only\n");
    m_folder.Write(
        QStringLiteral("Settings.ini"),
        "[General]\r\nGeneratorType=2\r\nNumberOfWords=2\r\nNumberOfPasswords=1\r\nWordListName=" +
            m_folder.FilePath(QStringLiteral("mine.txt")).toUtf8() + "\r\n");
    const ProgramRun result = Run({QStringLiteral("--stdout")});
    EXPECT_EQ(result.out, QByteArray("only-only\n"));
}

struct WordErrorCase {
    const char* name;
    // The whole settings line with its key, appended as it stands below the [General] section.
    const char* wordListLine;
    const char* message; // "<DIR>" stands for the program's folder
};

// The test framework finds this overload through the argument's type and uses it to describe a
// failing case; without it the struct would be shown as raw bytes.
void PrintTo(const WordErrorCase& c, std::ostream* out) {
    PrintCase(out, c.name, "wordListLine", c.wordListLine, "message", c.message);
}

class WordErrorTest : public CommandLineTest, public testing::WithParamInterface<WordErrorCase> {};

TEST_P(WordErrorTest, ExitsWithTheMessageAndLeavesTheFileAlone) {
    m_folder.Write(QStringLiteral("Empty.txt"), "###\n");
    m_folder.Write(QStringLiteral("Controls.txt"), "one\r\ntwo\r\nthree\x1B[2J\r\n");
    m_folder.Write(QStringLiteral("Settings.ini"), QByteArray("[General]\r\nGeneratorType=2\r\n") +
                                                       GetParam().wordListLine + "\r\n");
    m_folder.Write(QStringLiteral("out.txt"), "old");
    const ProgramRun result = Run({QStringLiteral("--file"), QStringLiteral("out.txt")});
    EXPECT_EQ(result.exitCode, 1);
    // The folder's path is new for each run, so the placeholder is filled in here and not in the
    // table.
    const QString expected =
        QStringLiteral("brindle: ") +
        QString::fromUtf8(GetParam().message).replace(QStringLiteral("<DIR>"), m_folder.Path()) +
        QLatin1Char('\n');
    EXPECT_EQ(QString::fromUtf8(result.err), expected);
    EXPECT_EQ(m_folder.Read(QStringLiteral("out.txt")), QByteArray("old"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordErrorTest,
    testing::Values(WordErrorCase{"NoList", "WordListName=", "No word list selected."},
                    WordErrorCase{"Missing", "WordListName=Klingon",
                                  "Word list file not found: <DIR>/Words/Klingon.wordlist"},
                    WordErrorCase{"Empty", "WordListName=./Empty.txt", "Word list is empty."},
                    WordErrorCase{"ControlCharacterInAnEntry", "WordListName=./Controls.txt",
                                  "The word list \"./Controls.txt\" is not plain text: line 3 "
                                  "holds a control character or a line separator."},
                    WordErrorCase{"BidirectionalOverrideInTheName",
                                  "WordListName=./gone\xE2\x80\xAEtxt.wordlist",
                                  "Word list file not found: ./gone\\u202Etxt.wordlist"}),
    CaseName);

TEST_F(CommandLineTest, MessagesComeInTheLanguageOfTheEnvironmentOrTheCommandLine) {
    QDir(m_folder.Path()).mkdir(QStringLiteral("Languages"));
    m_folder.Write(QStringLiteral("Languages/x.de.po"),
                   "msgid \"\"\nmsgstr \"\"\n\n#: fmain.snopasswordcharacters\nmsgid \"Selected "
                   "parameters do not "
                   "allow any characters to be used for generation of passwords.\"\nmsgstr \"Keine "
                   "Zeichen.\"\n");
    // The msgid here is just "x", not the English message, so the translation can be found only
    // through the reference in the "#:" line. The German catalogue has both.
    m_folder.Write(
        QStringLiteral("Languages/x.fr.po"),
        "#: fmain.snopasswordcharacters\nmsgid \"x\"\nmsgstr \"Aucun caract\xC3\xA8re.\"\n");
    m_folder.Write(QStringLiteral("Settings.ini"),
                   "[General]\r\nUseLowerLetters=0\r\nUseUpperLetters=0\r\nUseDigits=0\r\n");
    const QStringList toFile{QStringLiteral("--file"), QStringLiteral("out.txt")};
    EXPECT_EQ(Run(toFile, false, QStringLiteral("de_DE.UTF-8")).err,
              QByteArray("brindle: Keine Zeichen.\n"));
    // The environment still asks for German, so the French text shows that --LANG wins over it.
    EXPECT_EQ(
        Run(toFile + QStringList{QStringLiteral("--LANG=fr")}, false, QStringLiteral("de_DE.UTF-8"))
            .err,
        QByteArray("brindle: Aucun caract\xC3\xA8re.\n"));
}

} // namespace
