// Every word list the program ships: a clean diceware list of different entries, each
// a word as it should appear in a pass phrase, under a header naming its author,
// licence and source; and, recorded per list, what lets a pass phrase be read more
// than one way (words holding the default delimiter, words that begin other words,
// words equal but for case).

#include "CaseTables.h"
#include "wordlists/WordLists.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QDir& WordsFolder() {
    static const QDir folder(QStringLiteral(BRINDLE_WORDS_FOLDER));
    return folder;
}

TEST(ShippedWordListsTest, FolderHoldsTheSevenLists) {
    QStringList names;
    ListWordListsInFolder(WordsFolder().path(), names, true);
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("Catalan,English,French,German,Italian,Portuguese (Brazil),Spanish"));
}

struct ShippedListCase {
    const char* name;             // the list's name, as the window shows it
    qsizetype words;              // entries, as the header also says
    const char* licence;          // the short name the header's licence line ends with
    const char* holdingDelimiter; // the entries holding "-", the default delimiter
    qsizetype prefixes;           // entries that begin another entry
    const char* caseTwins;        // entries equal to another but for case, case-folded
    friend void PrintTo(const ShippedListCase& c, std::ostream* out) {
        PrintCase(out, c.name, "words", c.words, "licence", c.licence, "holdingDelimiter",
                  c.holdingDelimiter, "prefixes", c.prefixes, "caseTwins", c.caseTwins);
    }
};

class ShippedWordListTest : public testing::TestWithParam<ShippedListCase> {
protected:
    QString FileName() const {
        return WordsFolder().filePath(QString::fromUtf8(GetParam().name) +
                                      QStringLiteral(".wordlist"));
    }
    QByteArray Bytes() const {
        QFile file(FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FileName().toStdString();
        return file.readAll();
    }
    QStringList Words() const {
        QStringList words;
        LoadWordList(FileName(), words);
        return words;
    }
};

TEST_P(ShippedWordListTest, HoldsItsCountOfDifferentCleanEntries) {
    const QByteArray bytes = Bytes();
    EXPECT_EQ(FirstLineNotUtf8(bytes), 0);
    EXPECT_FALSE(bytes.contains('\r'));
    const QStringList words = Words();
    EXPECT_EQ(words.size(), GetParam().words);
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), words.size());
    for (const QString& word : words) {
        ASSERT_FALSE(word.front().isDigit()) << word.toStdString();
        ASSERT_FALSE(std::any_of(word.begin(), word.end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        })) << word.toStdString();
        // A blank would read as two words.
        ASSERT_FALSE(word.contains(QLatin1Char(' '))) << word.toStdString();
        // Composed, so that the same word typed on any keyboard is the same text.
        ASSERT_EQ(word.normalized(QString::NormalizationForm_C), word) << word.toStdString();
    }
}

TEST_P(ShippedWordListTest, HeaderNamesAuthorLicenceAndSource) {
    const QList<QByteArray> lines = Bytes().split('\n');
    ASSERT_GT(lines.size(), 3);
    const QByteArray count = "(" + QByteArray::number(GetParam().words) + " words), by ";
    EXPECT_TRUE(lines[0].startsWith("### ") && lines[0].contains(count)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("### Licence: ") &&
                lines[1].endsWith("(" + QByteArray(GetParam().licence) + ")."))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("### Source: ")) << lines[2].toStdString();
    EXPECT_FALSE(lines[3].startsWith("#")) << lines[3].toStdString();
}

TEST_P(ShippedWordListTest, RecordsWhatCanBeReadTwoWays) {
    QStringList words = Words();
    QStringList holdingDelimiter;
    for (const QString& word : std::as_const(words)) {
        if (word.contains(QLatin1Char('-'))) {
            holdingDelimiter.append(word);
        }
    }
    EXPECT_EQ(holdingDelimiter.join(QLatin1Char(',')),
              QString::fromUtf8(GetParam().holdingDelimiter));

    // In sorted order a word that begins any other word begins the next one.
    words.sort();
    qsizetype prefixes = 0;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        prefixes += words[i + 1].startsWith(words[i]) ? 1 : 0;
    }
    EXPECT_EQ(prefixes, GetParam().prefixes);

    QSet<QString> folded;
    QStringList twins;
    for (const QString& word : std::as_const(words)) {
        const QString key = word.toCaseFolded();
        if (folded.contains(key)) {
            twins.append(key);
        }
        folded.insert(key);
    }
    EXPECT_EQ(twins.join(QLatin1Char(',')), QString::fromUtf8(GetParam().caseTwins));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShippedWordListTest,
    testing::Values(ShippedListCase{"Catalan", 8192, "CC BY 4.0", "no-res", 0, ""},
                    ShippedListCase{"English", 7776, "CC BY 3.0 US",
                                    "drop-down,felt-tip,t-shirt,yo-yo", 0, ""},
                    ShippedListCase{"French", 7776, "CC0 1.0", "", 1654, "internet"},
                    ShippedListCase{"German", 7776, "CC BY 3.0", "", 0, ""},
                    ShippedListCase{"Italian", 8192, "CC BY 4.0", "", 0, ""},
                    ShippedListCase{"Portuguese (Brazil)", 7776, "CC BY 3.0", "", 0, ""},
                    ShippedListCase{"Spanish", 8192, "CC BY 4.0", "", 0, ""}),
    CaseName);

} // namespace
