#include "storage/PasswordFile.h"

#include "FileMode.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(WritePasswordFileTest, WritesUtf8WithoutByteOrderMark) {
    TempFolder folder;
    WritePasswordFile(folder.FilePath(QStringLiteral("out.txt")),
                      QString::fromUtf8("pa\xC3\xA9ss\r\nw\xF0\x9F\x94\x91rd"));
    EXPECT_EQ(folder.Read(QStringLiteral("out.txt")),
              QByteArray("pa\xC3\xA9ss\r\nw\xF0\x9F\x94\x91rd"));
}

TEST(WritePasswordFileTest, EmptyTextGivesZeroBytes) {
    TempFolder folder;
    folder.Write(QStringLiteral("out.txt"), "old content");
    WritePasswordFile(folder.FilePath(QStringLiteral("out.txt")), QString());
    EXPECT_EQ(folder.Read(QStringLiteral("out.txt")), QByteArray());
}

TEST(WritePasswordFileTest, NewAndReplacedFilesAreReadableByTheOwnerOnly) {
    TempFolder folder;
    const QString fresh = folder.FilePath(QStringLiteral("fresh.txt"));
    const QString replaced = folder.FilePath(QStringLiteral("replaced.txt"));
    folder.Write(QStringLiteral("replaced.txt"), "old");
    QFile::setPermissions(replaced, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    WritePasswordFile(fresh, QStringLiteral("x"));
    WritePasswordFile(replaced, QStringLiteral("y"));
    EXPECT_EQ(PosixMode(fresh), 0600u);
    EXPECT_EQ(PosixMode(replaced), 0600u);
    EXPECT_EQ(folder.Read(QStringLiteral("replaced.txt")), QByteArray("y"));
}

TEST(WritePasswordFileTest, FailureNamesTheFileAndLeavesNoTrace) {
    TempFolder folder;
    const QString missingFolder = folder.FilePath(QStringLiteral("missing/out.txt"));
    try {
        WritePasswordFile(missingFolder, QStringLiteral("secret"));
        FAIL() << "writing into a missing folder succeeded";
    } catch (const FileWriteError& error) {
        EXPECT_TRUE(
            error.Message().startsWith(QStringLiteral("Cannot write \"%1\": ").arg(missingFolder)))
            << error.what();
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(WritePasswordFileTest, AFolderInPlaceOfTheFileIsRefusedAndKept) {
    TempFolder folder;
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("target")));
    const QString target = folder.FilePath(QStringLiteral("target"));
    EXPECT_THROW(WritePasswordFile(target, QStringLiteral("secret")), FileWriteError);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
