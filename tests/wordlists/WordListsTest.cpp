/*
 * Checks how word list files are listed, named, resolved and read. The folder tests fill a
 * temporary folder and make it the current word list folder, which is state shared by the whole
 * process and so is cleared afterwards. The reading tests write exact bytes to a file, load it and
 * compare the entries or the message of the WordListError. Result lists often start with a stale
 * entry, to show that a call replaces the content, and that a failed load leaves the list empty.
 */
#include "wordlists/WordLists.h"

#include "CaseTables.h"
#include "ChildProcess.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kSep = QDir::separator();

class WordListFolderTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"Zeta.wordlist", "alpha.wordlist", "Beta.wordlist", "Big.List.wordlist",
              "Shout.WORDLIST", ".hidden.wordlist", "notes.txt", "sub/inner.wordlist"}) {
            // Must come before the write of sub/inner.wordlist, which needs the folder; repeating
            // it is harmless, as mkpath also succeeds when the path exists.
            QDir(m_folder.Path()).mkpath(QStringLiteral("sub"));
            m_folder.Write(QString::fromLatin1(name), "word\n");
        }
        // A folder whose name ends like a word list, to show that only files are listed.
        QDir(m_folder.Path()).mkdir(QStringLiteral("folder.wordlist"));
        SetWordListsFolder(m_folder.Path());
    }
    // The setting outlives the fixture, so without this a later test would start with this test's
    // folder.
    void TearDown() override { SetWordListsFolder(QString()); }

    TempFolder m_folder;
};

TEST_F(WordListFolderTest, ListsPlainFilesByNameSortedWithoutRegardToCase) {
    QStringList names{QStringLiteral("stale entry")};
    ListWordLists(names);
    // The extension is matched exactly when a name is made, so this file is listed but keeps its
    // full path as its name. In the expected order it follows .hidden because a path starting with
    // a slash sorts after a dot and before the letters.
    const QString shout = m_folder.Path() + kSep + QStringLiteral("Shout.WORDLIST");
    EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden"), shout, QStringLiteral("alpha"),
                                  QStringLiteral("Beta"), QStringLiteral("Big.List"),
                                  QStringLiteral("Zeta")}));
}

TEST_F(WordListFolderTest, UnsortedListingHasTheSameNames) {
    QStringList names;
    ListWordListsInFolder(m_folder.Path(), names, false);
    // Eight files were written; notes.txt has another extension and inner.wordlist lies in a
    // subfolder, which leaves six. The order is not checked, as none is promised.
    EXPECT_EQ(names.size(), 6);
    EXPECT_TRUE(names.contains(QStringLiteral("Big.List")));
}

TEST_F(WordListFolderTest, MissingFolderListsNothing) {
    QStringList names{QStringLiteral("stale entry")};
    // A missing folder is no error: the call returns normally and still drops the stale entry.
    ListWordListsInFolder(m_folder.FilePath(QStringLiteral("missing")), names, true);
    EXPECT_EQ(names, QStringList());
}

TEST_F(WordListFolderTest, NamesAndFileNamesResolve) {
    const QString folder = m_folder.Path() + kSep;
    EXPECT_EQ(GetWordListsFolder(), folder);
    // The dot in the name is not taken for an extension, so .wordlist is still added.
    EXPECT_EQ(ResolveWordListFileName(QStringLiteral("Big.List")),
              folder + QStringLiteral("Big.List.wordlist"));
    // No such file exists in the folder: the name is completed without looking at the disk.
    EXPECT_EQ(ResolveWordListFileName(QStringLiteral("abc")),
              folder + QStringLiteral("abc.wordlist"));
    // This name has a folder part, here with a backslash whatever the platform, and comes back
    // unchanged, without the word list folder in front.
    EXPECT_EQ(ResolveWordListFileName(QStringLiteral("sub\\abc.txt")),
              QStringLiteral("sub\\abc.txt"));
    EXPECT_EQ(ResolveWordListFileName(QStringLiteral("/x/Shout.WORDLIST")),
              QStringLiteral("/x/Shout.WORDLIST"));
}

struct NameCase {
    const char* name;
    const char* fileName;
    const char* expected;
};

// Has to stay in the namespace of NameCase, or GoogleTest would not find it.
void PrintTo(const NameCase& c, std::ostream* out) {
    PrintCase(out, c.name, "fileName", c.fileName, "expected", c.expected);
}

class WordListNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(WordListNameTest, IsTheFileNameWithoutFolderAndExactExtension) {
    EXPECT_EQ(WordListNameFromFileName(QString::fromUtf8(GetParam().fileName)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordListNameTest,
    testing::Values(NameCase{"WindowsPath", "C:\\Prog\\Words\\English.wordlist", "English"},
                    NameCase{"PosixPath", "/usr/lib/brindle/Words/Big.List.wordlist", "Big.List"},
                    NameCase{"NoFolder", "abc.wordlist", "abc"},
                    NameCase{"OtherCaseKeepsFullName", "/w/Shout.WordList", "/w/Shout.WordList"},
                    NameCase{"DotInFolderOnly", "/w.wordlist/abc", "/w.wordlist/abc"},
                    NameCase{"Hidden", "/w/.wordlist", ""}),
    CaseName);

TEST(SetWordListsFolderTest, AddsASeparatorOnlyWhenMissing) {
    SetWordListsFolder(QStringLiteral("/a/Words"));
    EXPECT_EQ(GetWordListsFolder(), QStringLiteral("/a/Words") + kSep);
    // A trailing backslash counts as a separator on every platform, so nothing is added.
    SetWordListsFolder(QStringLiteral("C:\\Words\\"));
    EXPECT_EQ(GetWordListsFolder(), QStringLiteral("C:\\Words\\"));
    // An empty folder stays empty; a separator added here would turn it into the root folder. The
    // call also clears the shared setting for the tests that follow.
    SetWordListsFolder(QString());
    EXPECT_EQ(GetWordListsFolder(), QString());
}

struct ReadCase {
    const char* name;
    // Ends at the first zero byte, as no length is stored, so a case cannot hold one in its
    // content.
    const char* bytes;
    QStringList expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    PrintCase(out, c.name, "bytes", c.bytes, "expected", c.expected);
}

class LoadWordListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LoadWordListTest, KeepsTheEntriesAsTheyStand) {
    TempFolder folder;
    folder.Write(QStringLiteral("list.wordlist"), GetParam().bytes);
    QStringList words{QStringLiteral("stale")};
    LoadWordList(folder.FilePath(QStringLiteral("list.wordlist")), words);
    EXPECT_EQ(words, GetParam().expected);
}

// The header is the unbroken run of lines at the top that start with ###, judged before blanks are
// trimmed. Hence " ### x" is an entry, "### x", and an empty first line ends the header, so the
// "### note" after it is an entry too. A byte order mark is kept as text and hides the hashes
// behind it in the same way. Lines that are empty after trimming are dropped, while duplicates
// stay. "a\rb\r\nc\nd" uses all three line ends and gives four entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadWordListTest,
    testing::Values(
        ReadCase{"HeaderThenEmptyLine",
                 "### Title\n### 3 entries\n\none\ntwo\n",
                 {QStringLiteral("one"), QStringLiteral("two")}},
        ReadCase{"EmptyFirstLineEndsTheHeader", "\n### note\n", {QStringLiteral("### note")}},
        ReadCase{"IndentedHashesAreNoHeader",
                 " ### x\nword",
                 {QStringLiteral("### x"), QStringLiteral("word")}},
        ReadCase{
            "HashesLaterAreOrdinary", "a\n###b\n", {QStringLiteral("a"), QStringLiteral("###b")}},
        ReadCase{"BlanksTrimmedDuplicatesKept",
                 "  apple  \napple\n\t\n",
                 {QStringLiteral("apple"), QStringLiteral("apple")}},
        ReadCase{"InnerBlanksKept", "ice cream\r\n", {QStringLiteral("ice cream")}},
        ReadCase{
            "AllLineEnds",
            "a\rb\r\nc\nd",
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        ReadCase{"ByteOrderMarkKept",
                 "\xEF\xBB\xBF### not a header\nx",
                 {QStringLiteral("\uFEFF### not a header"), QStringLiteral("x")}},
        ReadCase{"OnlyHeaderAndBlanks", "### a\n###\n \n\t\n", {}},
        ReadCase{"Utf8Words", "\xC3\xA9t\xC3\xA9\n", {QString::fromUtf8("\xC3\xA9t\xC3\xA9")}}),
    CaseName);

TEST(LoadWordListTest, UnopenableFileNamesItAndLeavesNoWords) {
    TempFolder folder;
    const QString missing = folder.FilePath(QStringLiteral("missing.wordlist"));
    QStringList words{QStringLiteral("stale")};
    try {
        LoadWordList(missing, words);
        FAIL() << "a missing file was read";
    } catch (const WordListError& error) {
        // The message carries the full path and the system's own reason, so the test depends on
        // that exact wording.
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("Unable to open file \"%1\": No such file or directory").arg(missing));
    }
    EXPECT_EQ(words, QStringList());
}

// A list at the cap is read whole; one byte more is refused, naming the cap.
TEST(LoadWordListTest, AListAtTheCapIsReadAndALargerOneRefused) {
    TempFolder folder;
    constexpr qsizetype kCap = 8 * 1024 * 1024;
    QByteArray bytes;
    bytes.reserve(kCap + 1);
    while (bytes.size() < kCap) {
        // Each line is 8 bytes and the cap a multiple of 8, so the loop stops exactly at 8388608
        // bytes, which makes 1048576 entries.
        bytes += "abcdefg\n";
    }
    folder.Write(QStringLiteral("full.wordlist"), bytes);
    QStringList words;
    LoadWordList(folder.FilePath(QStringLiteral("full.wordlist")), words);
    EXPECT_EQ(words.size(), kCap / 8);
    EXPECT_EQ(words.last(), QStringLiteral("abcdefg"));

    // Adds one byte to a copy; the file has 8388609 bytes, the smallest size that is refused.
    folder.Write(QStringLiteral("over.wordlist"), bytes + 'x');
    const QString over = folder.FilePath(QStringLiteral("over.wordlist"));
    try {
        // The list still holds all the words of the first load, so finding it empty below shows
        // that a refusal clears it.
        LoadWordList(over, words);
        FAIL() << "a list over the cap was read";
    } catch (const WordListError& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Unable to open file \"%1\": it is larger than 8 MiB").arg(over));
    }
    EXPECT_EQ(words, QStringList());
}

// Root reads any file: the refusal is seen as the user nobody, in a child.
TEST(LoadWordListTest, FileThatCannotBeOpenedKeepsTheMessageAndAddsTheReason) {
    TempFolder folder;
    folder.Write(QStringLiteral("closed.wordlist"), "word\n");
    const QString closed = folder.FilePath(QStringLiteral("closed.wordlist"));
    // Lets other users enter the folder, so that the refusal comes from the file and not from the
    // path to it.
    ASSERT_TRUE(QFile::setPermissions(folder.Path(), QFileDevice::Permissions(0x7755)));
    // No permission is left for anyone, the owner included, so an ordinary user is refused as
    // well.
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
    const QString expected =
        QStringLiteral("Unable to open file \"%1\": Permission denied").arg(closed);
    // The result is returned as a bool because a failed EXPECT inside a child process would not be
    // counted in this one.
    EXPECT_TRUE(SucceedsInChild(BecomeOrdinaryUserIfRoot, [&] {
        QStringList words{QStringLiteral("stale")};
        try {
            LoadWordList(closed, words);
        } catch (const WordListError& error) {
            return error.Message() == expected && words.isEmpty();
        }
        // Reached only when the load did not throw, which means the file was read after all.
        return false;
    }));
}

struct ControlCase {
    const char* name;
    const char* bytes;
    // Counted from 1 over all lines of the file, header lines included.
    qsizetype refusedLine; // 0: read
    friend void PrintTo(const ControlCase& c, std::ostream* out) {
        PrintCase(out, c.name, "bytes", c.bytes, "refusedLine", c.refusedLine);
    }
};

class WordListControlsTest : public testing::TestWithParam<ControlCase> {};

TEST_P(WordListControlsTest, EntryWithAControlCharacterOrSeparatorIsRefusedNamingItsLine) {
    const ControlCase& c = GetParam();
    TempFolder folder;
    folder.Write(QStringLiteral("list.wordlist"), c.bytes);
    const QString file = folder.FilePath(QStringLiteral("list.wordlist"));
    QStringList words{QStringLiteral("stale")};
    try {
        LoadWordList(file, words);
        EXPECT_EQ(c.refusedLine, 0) << "read although line " << c.refusedLine << " holds one";
        EXPECT_FALSE(words.isEmpty());
    } catch (const WordListError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The word list \"%1\" is not plain text: line %2 "
                                                  "holds a control character or a line separator.")
                                       .arg(file)
                                       .arg(c.refusedLine));
        EXPECT_EQ(words, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordListControlsTest,
    testing::Values(ControlCase{"Escape", "one\ntwo\nab\x1B[2Jcd\nx\x1By\n", 3},
                    ControlCase{"VerticalTab", "one\nab\vcd\n", 2},
                    ControlCase{"Delete",
                                "ab\x7F"
                                "cd\n",
                                1},
                    ControlCase{"NextLine",
                                "one\nab\xC2\x85"
                                "cd\n",
                                2},
                    ControlCase{"LineSeparator",
                                "one\r\ntwo\r\nab\xE2\x80\xA8"
                                "cd\r\n",
                                3},
                    ControlCase{"ParagraphSeparator",
                                "ab\xE2\x80\xA9"
                                "cd",
                                1},
                    ControlCase{"CarriageReturnsEndLines",
                                "one\rtwo\rab\x01"
                                "cd\r",
                                3},
                    ControlCase{"AfterTheHeader",
                                "### a\x1B\n### b\nab\x1B"
                                "cd\n",
                                3},
                    ControlCase{"HeaderLinesAreNoEntries", "### \x1B[31m\nword\n", 0},
                    ControlCase{"TrimmedAtTheEnds", "\x1B[word\x1B\nnext\x1F\n", 0},
                    ControlCase{"TabInsideIsABlank", "ice\tcream\n", 0},
                    ControlCase{"OtherFormatCharactersKept",
                                "a\xE2\x80\x8B"
                                "b\n",
                                0}),
    CaseName);

} // namespace
