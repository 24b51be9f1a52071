// Every word list the program ships is a clean diceware list: 7776 different entries,
// each a word as it should appear in a pass phrase.

#include "wordlists/WordLists.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ShippedWordListsTest, EachHas7776DifferentCleanEntries) {
    const QDir folder(QStringLiteral(BRINDLE_WORDS_FOLDER));
    const QStringList files = folder.entryList({QStringLiteral("*.wordlist")}, QDir::Files);
    ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(',')).toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QStringList words;
        LoadWordList(folder.filePath(file), words);
        EXPECT_EQ(words.size(), 7776);
        EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), words.size());
        for (const QString& word : std::as_const(words)) {
            ASSERT_FALSE(word.front().isDigit()) << word.toStdString();
            ASSERT_FALSE(std::any_of(word.begin(), word.end(), [](QChar c) {
                return c.category() == QChar::Other_Control;
            })) << word.toStdString();
        }
    }
}

} // namespace
