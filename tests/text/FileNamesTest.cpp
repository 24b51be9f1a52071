/*
 * Checks that a file name given as raw bytes survives the way into a UTF-16 string and back. Each
 * row's bytes go through FileNameFromBytes, and the resulting text is then handed to both
 * FileNameToBytes and PrintableFileName. Valid UTF-8 decodes as usual, while a byte that fits no
 * valid sequence becomes the lone surrogate 0xDC00 plus the byte, so 0xE9 turns into 0xDCE9 and
 * prints as \xE9. A separate test covers surrogates outside that scheme.
 */
#include "text/FileNames.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

struct FileNameCase {
    const char* name;
    const char* bytes;
    const char16_t* text;  // the name inside the program
    const char* printable; // the name in a message, as UTF-8
};

void PrintTo(const FileNameCase& c, std::ostream* out) {
    PrintCase(out, c.name, "bytes", c.bytes, "printable", c.printable);
}

class FileNamesTest : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNamesTest, EveryByteComesBackAsItWasGiven) {
    const FileNameCase& c = GetParam();
    // This constructor reads up to the first zero, so a row cannot hold a zero byte.
    const QByteArray bytes(c.bytes);
    const QString text = FileNameFromBytes(bytes);
    EXPECT_EQ(text, QString::fromUtf16(c.text));
    EXPECT_EQ(FileNameToBytes(text), bytes);
    EXPECT_EQ(PrintableFileName(text), QString::fromUtf8(c.printable));
}

// The literal before "b" is split because b is a hex digit and would be read as part of \xBF. In
// CutSequence, E2 82 begins a three-byte sequence that x does not finish, so both bytes are
// escaped one by one and x stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNamesTest,
    testing::Values(
        FileNameCase{"Ascii", "out.txt", u"out.txt", "out.txt"},
        FileNameCase{"Utf8", "caf\xC3\xA9.txt", u"caf\u00E9.txt", "caf\xC3\xA9.txt"},
        FileNameCase{"ByteOrderMarkInside",
                     "a\xEF\xBB\xBF"
                     "b",
                     u"a\uFEFFb",
                     "a\xEF\xBB\xBF"
                     "b"},
        FileNameCase{"Utf8OutsideThePlane", "\xF0\x9F\x94\x91", u"\U0001F511", "\xF0\x9F\x94\x91"},
        FileNameCase{"Latin1", "caf\xE9.txt", u"caf\xDCE9.txt", "caf\\xE9.txt"},
        FileNameCase{"LoneContinuationAndFF", "\x80\xFF", u"\xDC80\xDCFF", "\\x80\\xFF"},
        FileNameCase{"CutSequence", "\xE2\x82x", u"\xDCE2\xDC82x", "\\xE2\\x82x"},
        FileNameCase{"Overlong", "\xC0\xAF", u"\xDCC0\xDCAF", "\\xC0\\xAF"},
        // An escape written as UTF-8 is itself escaped, so it never meets the byte it stands for.
        FileNameCase{"EncodedSurrogate", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9", "\\xED\\xB3\\xA9"},
        FileNameCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80",
                     "\\xF4\\x90\\x80\\x80"}),
    CaseName);

// Escapes start at 0xDC80, since bytes below 0x80 are plain ASCII and need none.
TEST(FileNamesTest, ASurrogateThatStandsForNoByteBecomesTheReplacementCharacter) {
    const char16_t highAlone[] = {u'a', 0xD83D, u'b', 0};
    const char16_t lowBelowTheEscapes[] = {0xDC10, 0};
    EXPECT_EQ(FileNameToBytes(QString::fromUtf16(highAlone)), QByteArray("a\xEF\xBF\xBD"
                                                                         "b"));
    EXPECT_EQ(FileNameToBytes(QString::fromUtf16(lowBelowTheEscapes)), QByteArray("\xEF\xBF\xBD"));
}

} // namespace
