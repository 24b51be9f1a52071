// The word list of a batch is read through a cache: the strength label asks for it
// on every keystroke, and the file is read again only when it changed.

#include "TempFolder.h"
#include "generator/PasswordBatch.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void SetModified(const QString& fileName, const QDateTime& time) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(WordListCacheTest, RereadsOnlyWhenSizeOrModificationTimeChanged) {
    TempFolder folder;
    const QString list = folder.FilePath(QStringLiteral("cached.wordlist"));
    const QDateTime written = QDateTime::fromSecsSinceEpoch(1700000000);
    folder.Write(QStringLiteral("cached.wordlist"), "alpha\nbeta");
    SetModified(list, written);
    PasswordParameters parameters;
    parameters.WordListName = list;
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));

    // Same size, same time: the file is not read again.
    folder.Write(QStringLiteral("cached.wordlist"), "gamma\nbeta");
    SetModified(list, written);
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));

    SetModified(list, written.addSecs(1));
    EXPECT_EQ(WordListOf(parameters),
              (QStringList{QStringLiteral("gamma"), QStringLiteral("beta")}));

    folder.Write(QStringLiteral("cached.wordlist"), "gamma\nbeta\ndelta");
    SetModified(list, written.addSecs(1));
    EXPECT_EQ(WordListOf(parameters), (QStringList{QStringLiteral("gamma"), QStringLiteral("beta"),
                                                   QStringLiteral("delta")}));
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
