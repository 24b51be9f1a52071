// The files that choose what passwords look like (Settings.ini and profiles) as
// another user leaves them: owned by nobody, writable by others, in a folder of
// nobody's or one that everyone may write to. Such a file is not obeyed: the run
// says why, and the defaults serve or the profile is refused.

#include "ProgramFolder.h"
#include "Users.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes obedience visible in the output: with this format each password is the same known text, so
// one look at a batch tells whether the file was followed.
const QByteArray kSteeringSettings = "[General]\r\nUseCustomFormat=1\r\nCustomFormat=AlsoKnown\r\n";
// The same, as an obeyed run writes it back.
const QByteArray kSteeringSettingsRewritten =
    "[General]\r\nLanguageCode=\r\nBiDiCode=\r\nGeneratorType=1\r\nPasswordLength=10\r\n"
    "NumberOfPasswords=5\r\nUseLowerLetters=1\r\nUseUpperLetters=1\r\nUseDigits=1\r\n"
    "DoubleDigitProbability=1\r\nNoSimilarChars=1\r\nCustomChars=\r\n"
    "CustomFormat=AlsoKnown\r\nUseCustomChars=0\r\nUseCustomFormat=1\r\nNumberOfWords=5\r\n"
    "WordDelimiter=\"-\"\r\nWordListName=\r\nWordCase=0\r\nAddRandomDigitAndSymbol=0\r\n\r\n"
    "[Location]\r\nMain=0\r\n";
// Five lines, because the steering text names no count and the default, seen above as
// NumberOfPasswords=5, applies.
const QByteArray kSteeredBatch = "AlsoKnown\nAlsoKnown\nAlsoKnown\nAlsoKnown\nAlsoKnown\n";

// lchown changes a link itself, not its target. The group becomes kNoGroup even when the owner is
// root, so a group-writable file is open to a group other than root's own. Changing owners needs
// root, hence the skip in SetUp.
bool ChangeOwner(const QString& path, uid_t owner) {
    return lchown(QFile::encodeName(path).constData(), owner, kNoGroup) == 0;
}

// Unlike a mode given when a file is created, one set by chmod is not narrowed by the umask, so
// the tables' modes arrive exactly, the sticky bit of 01777 included.
bool ChangeMode(const QString& path, mode_t mode) {
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class ReadRuleTest : public testing::Test {
protected:
    // Past the skip the tests run as root, so owner 0 in the tables means the running user's own
    // file and kNobody another user's.
    void SetUp() override {
        ASSERT_TRUE(m_program.Ready());
        if (!IsRoot()) {
            GTEST_SKIP() << "files of another user need root to be made";
        }
    }
    QString Path(const QString& name) const { return m_program.FilePath(name); }
    // A folder of the program's with the mode and owner given.
    void MakeFolder(const QString& name, mode_t mode, uid_t owner) const {
        // mkpath also succeeds for a folder that exists already; mode and owner are set afterwards
        // in either case. A failed assertion here leaves this helper but not the calling test,
        // which goes on with the failure recorded.
        ASSERT_TRUE(QDir(m_program.Folder().Path()).mkpath(name));
        ASSERT_TRUE(ChangeMode(Path(name), mode));
        ASSERT_TRUE(ChangeOwner(Path(name), owner));
    }
    void WriteFile(const QString& name, const QByteArray& bytes, mode_t mode, uid_t owner) const {
        m_program.Folder().Write(name, bytes);
        ASSERT_TRUE(ChangeMode(Path(name), mode));
        ASSERT_TRUE(ChangeOwner(Path(name), owner));
    }

    ProgramFolder m_program{"Words"};
};

// Each case is judged by three things: the batch printed, the exact text on standard error, and
// the bytes of the settings file after the run.
TEST_F(ReadRuleTest, SettingsThatAnotherUserCouldWriteAreNotObeyed) {
    struct Case {
        const char* name;
        const char* storage; // Storage.ini's text, none when empty
        const char* folder;  // where Settings.ini is, empty for beside the program
        // Mode and owner of the folder are unused when the folder name is empty, hence the zeros
        // in those rows.
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;
        uid_t fileOwner;
        const char* reason; // empty when the file is obeyed
    };
    // Permissions of the file and of its folder both count. A root-owned 0644 file is refused in a
    // 0777 folder, where others could rename another file over it, but obeyed in a 01777 one,
    // whose sticky bit prevents that. A file left by nobody in the same sticky folder is refused.
    // Storage.ini leads the program to the folder: %TMPDIR% to "shared" through the environment
    // set below, #APPDIR# to a folder beside the program.
    const Case cases[] = {
        {"OwnedByNobody", "", "", 0, 0, 0644, kNobody, "it belongs to another user"},
        {"WritableByEveryone", "", "", 0, 0, 0666, 0, "other users may write to it"},
        {"WritableByTheGroup", "", "", 0, 0, 0664, 0, "other users may write to it"},
        {"PlantedInTheWorkingFolder", "%TMPDIR%", "shared", 01777, 0, 0644, kNobody,
         "it was left by another user in a folder that everyone may write to"},
        {"InAFolderOfNobody", "#APPDIR#theirs", "theirs", 0755, kNobody, 0644, 0,
         "its folder belongs to another user"},
        {"InAFolderEveryoneMayRenameIn", "#APPDIR#open", "open", 0777, 0, 0644, 0,
         "other users may replace it in its folder"},
        {"OwnFileInASharedFolder", "%TMPDIR%", "shared", 01777, 0, 0644, 0, ""},
        {"OwnFileBesideTheProgram", "", "", 0, 0, 0600, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QLatin1String(c.folder);
        // A Storage.ini left by the case before would send a case without one to the wrong folder.
        QFile::remove(Path(QStringLiteral("Storage.ini")));
        if (!folder.isEmpty()) {
            // Two cases use "shared"; starting from a new folder keeps the first one's files out
            // of the second.
            QDir(Path(folder)).removeRecursively();
            MakeFolder(folder, c.folderMode, c.folderOwner);
            m_program.Folder().Write(QStringLiteral("Storage.ini"), c.storage);
        }
        const QString settingsName = folder.isEmpty() ? QStringLiteral("Settings.ini")
                                                      : folder + QStringLiteral("/Settings.ini");
        WriteFile(settingsName, kSteeringSettings, c.fileMode, c.fileOwner);
        const ProgramRun run =
            m_program.Run({QStringLiteral("--stdout")},
                          {{QStringLiteral("TMPDIR"), Path(QStringLiteral("shared"))}});
        // A refused settings file does not fail the run: it goes on with the defaults and ends
        // with 0.
        EXPECT_EQ(run.exitCode, 0);
        if (QByteArray(c.reason).isEmpty()) {
            EXPECT_EQ(run.out, kSteeredBatch);
            EXPECT_EQ(run.err, QByteArray());
            // An obeyed file is written back in full, with the keys it lacked filled in.
            EXPECT_EQ(m_program.Folder().Read(settingsName), kSteeringSettingsRewritten);
        } else {
            // Five lines are the default count, and the known text is absent: nothing of the
            // refused file got through.
            EXPECT_EQ(run.out.count('\n'), 5);
            EXPECT_FALSE(run.out.contains("AlsoKnown"));
            EXPECT_EQ(run.err, "brindle: warning: Cannot read \"" + Path(settingsName).toUtf8() +
                                   "\": " + c.reason +
                                   "; the defaults are used and the file is left as it is.\n");
            // The run succeeded, which otherwise leads to a save, yet the refused file must keep
            // its bytes.
            EXPECT_EQ(m_program.Folder().Read(settingsName), kSteeringSettings);
        }
        // Otherwise the next case would write into the existing file instead of making its own.
        QFile::remove(Path(settingsName));
    }
}

// A profile is asked for by name, so refusing it ends the run with status 2, where refused
// settings only bring a warning and the defaults.
TEST_F(ReadRuleTest, AProfileAnotherUserCouldWriteIsAUsageError) {
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;
        uid_t fileOwner;
        const char* reason;
    };
    // The folder is checked as well as the file, with the same reasons as for Settings.ini. Mode
    // 0646 opens the file to others but not to the group, the counterpart of the 0664 case above.
    const Case cases[] = {
        {"FolderOfNobody", 0755, kNobody, 0644, 0, "its folder belongs to another user"},
        {"FolderEveryoneMayRenameIn", 0777, 0, 0644, 0, "other users may replace it in its folder"},
        {"ProfileOfNobody", 0755, 0, 0644, kNobody, "it belongs to another user"},
        {"ProfilePlantedInASharedFolder", 01777, 0, 0644, kNobody,
         "it was left by another user in a folder that everyone may write to"},
        {"ProfileWritableByEveryone", 0755, 0, 0646, 0, "other users may write to it"},
    };
    const QString profile = QStringLiteral("Profiles/work.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder together with the profile and the permissions of the case before.
        QDir(Path(QStringLiteral("Profiles"))).removeRecursively();
        MakeFolder(QStringLiteral("Profiles"), c.folderMode, c.folderOwner);
        WriteFile(profile, "[General]\r\nUseCustomFormat=1\r\nCustomFormat=KnownToNobody\r\n",
                  c.fileMode, c.fileOwner);
        const ProgramRun run =
            m_program.Run({QStringLiteral("--file"), QStringLiteral("secret.txt"),
                           QStringLiteral("--profile=work")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err, "brindle: --profile: Cannot read \"" + Path(profile).toUtf8() +
                               "\": " + c.reason + "; the profile is not used.\n");
        // The refusal must come before the output file is made, so not even an empty one may be
        // left.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("secret.txt"))));
    }
}

// The listing and the loading have to agree: a name left out of --profiles must also be refused by
// --profile, and the one listed must load. The folder is root's and sticky, so it is no reason for
// refusal itself.
TEST_F(ReadRuleTest, ProfilesListsOnlyWhatProfileWouldLoad) {
    MakeFolder(QStringLiteral("Profiles"), 01777, 0);
    WriteFile(QStringLiteral("Profiles/own.ini"), "[General]\r\nPasswordLength=7\r\n", 0644, 0);
    WriteFile(QStringLiteral("Profiles/theirs.ini"), "[General]\r\n", 0644, kNobody);
    WriteFile(QStringLiteral("Profiles/open.ini"), "[General]\r\n", 0666, 0);
    // A link to a device that never reaches an end: a program that read it as a profile would not
    // finish.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), Path(QStringLiteral("Profiles/zero.ini"))));
    const ProgramRun listed = m_program.Run({QStringLiteral("--profiles")});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QByteArray("own\n"));
    // Unusable profiles are left out of the list without a warning.
    EXPECT_EQ(listed.err, QByteArray());
    for (const char* name : {"theirs", "open", "zero"}) {
        const ProgramRun run = m_program.Run(
            {QStringLiteral("--stdout"), QStringLiteral("--profile=%1").arg(QLatin1String(name))});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_EQ(run.out, QByteArray()) << name;
    }
    const ProgramRun own =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--profile=own")});
    EXPECT_EQ(own.exitCode, 0);
    // Five passwords by default, each of the seven characters set in own.ini plus a line feed: 40
    // bytes.
    EXPECT_EQ(own.out.size(), 5 * 8);
}

} // namespace
