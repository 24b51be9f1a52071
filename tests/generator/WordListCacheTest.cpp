// The word list of a batch is read through a cache: the strength label asks for it
// on every keystroke, and the file is read again only when it changed.

#include "ChildProcess.h"
#include "TempFolder.h"
#include "Users.h"
#include "generator/PasswordBatch.h"
#include "wordlists/WordLists.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void SetModified(const QString& fileName, const QDateTime& time) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A rewrite that keeps the size and puts the modification time back, and a file
// replaced by another of the same size and time, are both read afresh: the change
// time and the inode tell them apart.
TEST(WordListCacheTest, RereadsAListRewrittenWithTheSameSizeAndTime) {
    TempFolder folder;
    const QString list = folder.FilePath(QStringLiteral("cached.wordlist"));
    const QDateTime written = QDateTime::fromSecsSinceEpoch(1700000000);
    folder.Write(QStringLiteral("cached.wordlist"), "alpha\nbeta");
    SetModified(list, written);
    PasswordParameters parameters;
    parameters.WordListName = list;
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));

    folder.Write(QStringLiteral("cached.wordlist"), "gamma\nbeta");
    SetModified(list, written);
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("gamma"), QStringLiteral("beta")}));

    folder.Write(QStringLiteral("other.wordlist"), "delta\nbeta");
    const QString other = folder.FilePath(QStringLiteral("other.wordlist"));
    SetModified(other, written);
    ASSERT_EQ(rename(QFile::encodeName(other).constData(), QFile::encodeName(list).constData()), 0);
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("delta"), QStringLiteral("beta")}));

    folder.Write(QStringLiteral("cached.wordlist"), "delta\nbeta\nepsilon");
    SetModified(list, written);
    EXPECT_EQ(WordListOf(parameters), (QStringList{QStringLiteral("delta"), QStringLiteral("beta"),
                                                   QStringLiteral("epsilon")}));
}

// A list its user may no longer read is not served from memory: the run says so.
// In a child as the user nobody, for whom the file's mode holds.
TEST(WordListCacheTest, AListMadeUnreadableIsNotServed) {
    TempFolder folder;
    folder.Write(QStringLiteral("theirs.wordlist"), "alpha\nbeta");
    const QString list = folder.FilePath(QStringLiteral("theirs.wordlist"));
    if (IsRoot()) {
        ASSERT_EQ(chown(QFile::encodeName(list).constData(), kNobody, kNoGroup), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder.Path()).constData(), 0755), 0);
    }
    EXPECT_TRUE(SucceedsInChild(BecomeOrdinaryUserIfRoot, [&list] {
        PasswordParameters parameters;
        parameters.WordListName = list;
        if (WordListOf(parameters) !=
                QStringList{QStringLiteral("alpha"), QStringLiteral("beta")} ||
            chmod(QFile::encodeName(list).constData(), 0) != 0) {
            return false;
        }
        try {
            WordListOf(parameters);
            return false;
        } catch (const WordListError& error) {
            return error.Message().contains(QStringLiteral("Permission denied"));
        }
    }));
}

TEST(WordListCacheTest, AnotherFileIsReadAfresh) {
    TempFolder folder;
    folder.Write(QStringLiteral("one.wordlist"), "one");
    folder.Write(QStringLiteral("two.wordlist"), "two");
    PasswordParameters parameters;
    parameters.WordListName = folder.FilePath(QStringLiteral("one.wordlist"));
    EXPECT_EQ(WordListOf(parameters), QStringList{QStringLiteral("one")});
    parameters.WordListName = folder.FilePath(QStringLiteral("two.wordlist"));
    EXPECT_EQ(WordListOf(parameters), QStringList{QStringLiteral("two")});
}

} // namespace
