/*
 * Exercises saving, loading, listing and deleting profiles against real files in a temporary
 * folder. The fixture makes that folder the settings folder before a test body runs, so the
 * profile functions, which take no folder argument, work in Profiles/ below it. Tests put files
 * there through SaveProfile or by hand, then check the bytes on disk, the loaded fields, the
 * listed names or the text of the ProfileError thrown.
 */
#include "storage/Profiles.h"

#include "FakeStoragePlatform.h"
#include "ParameterFields.h"
#include "TempFolder.h"
#include "Users.h"
#include "parameters/ParameterDeclarations.h"
#include "storage/StorageLocations.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProfilesTest : public testing::Test {
protected:
    ProfilesTest() { UseAsSettingsFolder(m_folder.Path()); }

    // Turns a thrown ProfileError into its text, so that a test can compare the whole message. An
    // action that succeeds gives "(no error)", which then shows in the failed comparison; an
    // exception of another type passes through to gtest.
    QString ProfileMessage(const std::function<void()>& action) {
        try {
            action();
        } catch (const ProfileError& error) {
            return error.Message();
        }
        return QStringLiteral("(no error)");
    }

    TempFolder m_folder;
};

TEST_F(ProfilesTest, ASavedProfileHoldsTheGenerationKeysAndLoadsBack) {
    PasswordParameters site = DefaultParameters();
    site.PasswordLength = 24;
    site.UseEveryClass = true;
    site.WordDelimiter = QStringLiteral(" ");
    SaveProfile(QStringLiteral("bank"), site);
    EXPECT_EQ(ProfilesFolder(), m_folder.Path() + QStringLiteral("/Profiles/"));
    const QByteArray file = m_folder.Read(QStringLiteral("Profiles/bank.ini"));
    EXPECT_TRUE(file.startsWith("[General]\r\nGeneratorType=1\r\nPasswordLength=24\r\n"));
    // A delimiter of one space is written in quotes, and the load below must give that space back.
    EXPECT_TRUE(file.contains("\r\nWordDelimiter=\" \"\r\n"));
    EXPECT_TRUE(file.endsWith("\r\nUseEveryClass=1\r\n")) << file.toStdString();
    EXPECT_FALSE(file.contains("LanguageCode")) << "no key beyond the generation's";
    EXPECT_FALSE(file.contains("[Location]"));
    EXPECT_EQ(ParameterFields(LoadProfile(QStringLiteral("bank"))), ParameterFields(site));
}

TEST_F(ProfilesTest, AKeyTheFileLacksTakesItsDefault) {
    // No SaveProfile runs in this test, so the folder is made by hand before the file is written.
    QDir(m_folder.Path()).mkdir(QStringLiteral("Profiles"));
    m_folder.Write(QStringLiteral("Profiles/short.ini"), "[General]\r\nPasswordLength=8\r\n");
    PasswordParameters expected = DefaultParameters();
    expected.PasswordLength = 8;
    EXPECT_EQ(ParameterFields(LoadProfile(QStringLiteral("short"))), ParameterFields(expected));
}

TEST_F(ProfilesTest, NamesAreListedSortedAndDeleted) {
    EXPECT_EQ(ProfileNames(), QStringList());
    for (const char* name : {"work", "bank", "Mail server"}) {
        SaveProfile(QString::fromUtf8(name), DefaultParameters());
    }
    m_folder.Write(QStringLiteral("Profiles/notes.txt"), "not a profile");
    // Capitals sort first: 'M' is 77 and 'b' is 98, while an order that ignores case would put
    // "bank" ahead. The .txt file is left out.
    EXPECT_EQ(ProfileNames(), QStringList({QStringLiteral("Mail server"), QStringLiteral("bank"),
                                           QStringLiteral("work")}));
    DeleteProfile(QStringLiteral("bank"));
    EXPECT_EQ(ProfileNames(), QStringList({QStringLiteral("Mail server"), QStringLiteral("work")}));
    EXPECT_EQ(ProfileMessage([] { LoadProfile(QStringLiteral("bank")); }),
              QStringLiteral("there is no profile \"bank\"; the profiles are: Mail server, work."));
    EXPECT_EQ(ProfileMessage([] { DeleteProfile(QStringLiteral("bank")); }),
              QStringLiteral("there is no profile \"bank\"; the profiles are: Mail server, work."));
}

TEST_F(ProfilesTest, ANameThatCannotBeAFileOfItsOwnIsRefused) {
    for (const QString& name :
         {QString(), QStringLiteral("../Settings"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
          QStringLiteral(".hidden"), QStringLiteral("tab\there")}) {
        EXPECT_EQ(ProfileMessage([&] { SaveProfile(name, DefaultParameters()); }),
                  QStringLiteral("\"%1\" cannot name a profile: a name is not empty and holds no "
                                 "path separator, leading dot or control character.")
                      .arg(name))
            << name.toStdString();
    }
    // "../Settings" taken as a path would lead from Profiles/ up to this file, so its absence
    // shows that the refusal came before any write there.
    EXPECT_FALSE(QDir(m_folder.Path()).exists(QStringLiteral("Settings.ini")));
}

} // namespace

namespace {

// The Profiles menu and --profiles list these names: only what LoadProfile loads.
TEST_F(ProfilesTest, NamesLeaveOutProfilesAnotherUserCouldHaveWritten) {
    SaveProfile(QStringLiteral("own"), DefaultParameters());
    SaveProfile(QStringLiteral("open"), DefaultParameters());
    // Mode 0666 lets group and others write. The assertion stops the test if the mode cannot be
    // set, as the checks below would then prove nothing.
    ASSERT_EQ(
        chmod(QFile::encodeName(m_folder.FilePath(QStringLiteral("Profiles/open.ini"))).constData(),
              0666),
        0);
    // Giving a file to another user takes root's rights, so other runs skip this part; the
    // expected list is the same either way.
    if (IsRoot()) {
        SaveProfile(QStringLiteral("theirs"), DefaultParameters());
        ASSERT_EQ(chown(QFile::encodeName(m_folder.FilePath(QStringLiteral("Profiles/theirs.ini")))
                            .constData(),
                        kNobody, kNoGroup),
                  0);
    }
    EXPECT_EQ(ProfileNames(), QStringList{QStringLiteral("own")});
    EXPECT_EQ(ProfileMessage([] { LoadProfile(QStringLiteral("open")); }),
              QStringLiteral("Cannot read \"") + m_folder.Path() +
                  QStringLiteral("/Profiles/open.ini\": other users may write to it; the "
                                 "profile is not used."));
}

} // namespace
