/*
 * Checks how a password is dealt into a display pattern: a run of digits is a group of fixed size,
 * a star or a zero is a share of what the fixed groups leave over, and other characters are copied
 * as they stand. The table tests go from pattern to finished text with FormatPassword, while the
 * ParsePasswordFormatTest cases look at the parsed form, a template of literals and a list of
 * holders.
 */
#include "generator/uPasswordFormat.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

// A password of the given length whose characters are all different: a, b, c, ...
// then the upper-case letters, so every character shows where it came from.
QString Letters(int length) {
    // There are 52 different characters; left() returns the whole alphabet for a longer request,
    // so a case with a length above 52 would get a shorter password than it names.
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return alphabet.left(length);
}

struct FormatCase {
    const char* name;
    const char* pattern;
    int length;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    PrintCase(out, c.name, "pattern", c.pattern, "length", c.length, "expected", c.expected);
}

class FormatPasswordTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatPasswordTest, DealsThePasswordIntoThePattern) {
    EXPECT_EQ(FormatPassword(QString::fromUtf8(GetParam().pattern), Letters(GetParam().length)),
              QString::fromUtf8(GetParam().expected));
}

// The shares fit a division of what is left by the shares still to come, a half going to the even
// number. For *:*:*:* and 10 characters, 10/4 = 2.5 gives 2, 8/3 gives 3, 5/2 = 2.5 gives 2 and
// the last takes 3.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FormatPasswordTest,
    testing::Values(
        FormatCase{"FourShareFour", "4-*-4", 10, "abcd-ef-ghij"},
        FormatCase{"TwoSharesEven", "2-*-*-2", 10, "ab-cde-fgh-ij"},
        FormatCase{"TwoSharesTieRoundsToEven", "2-*-*-2", 9, "ab-cd-efg-hi"},
        FormatCase{"TwoSharesRoundUp", "2-*-*-2", 11, "ab-cdef-ghi-jk"},
        FormatCase{"GuidShape", "{8-4-4-4-12}", 32, "{abcdefgh-ijkl-mnop-qrst-uvwxyzABCDEF}"},
        FormatCase{"GuidShapeShortPassword", "{8-4-4-4-12}", 20, "{abcdefgh-ijkl-mnop-qrst-}"},
        FormatCase{"GuidShapeLongPasswordDropsTheRest", "{8-4-4-4-12}", 40,
                   "{abcdefgh-ijkl-mnop-qrst-uvwxyzABCDEF}"},
        FormatCase{"FourSharesAlternate", "*:*:*:*", 10, "ab:cde:fg:hij"},
        FormatCase{"HalfRoundsToZero", "*-*", 1, "-a"}),
    CaseName);

// A run above 2147483647 is dropped whole, leaving neither a group nor literal digits. Some
// strings are split after a \x escape because the escape would take in the hex digit that follows,
// here a 2 or an a.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FormatPasswordTest,
    testing::Values(FormatCase{"EmptyPattern", "", 10, ""},
                    FormatCase{"LiteralsOnly", "abc", 10, "abc"},
                    FormatCase{"ShareAloneKeepsThePassword", "*", 10, "abcdefghij"},
                    FormatCase{"NumberAloneTakesTheFirstCharacters", "3", 10, "abc"},
                    FormatCase{"ZeroIsAShareGroup", "4-0-4", 10, "abcd-ef-ghij"},
                    FormatCase{"LeadingZerosAllowed", "007|", 10, "abcdefg|"},
                    FormatCase{"OverflowingRunVanishes", "<9999999999>", 10, "<>"},
                    FormatCase{"LargestCountIsKept", "2147483647", 3, "abc"},
                    FormatCase{"ShortPasswordFillsGroupsInOrder", "3-3-3", 5, "abc-de-"},
                    FormatCase{"SharesEmptyWhenFixedGroupsTakeAll", "4-*-4", 6, "abcd--ef"},
                    FormatCase{"AdjacentSharesSplitTwoThree", "**", 5, "abcde"},
                    FormatCase{"NonAsciiLiteralBeforeAGroup",
                               "\xC2\xA7"
                               "2 *",
                               4,
                               "\xC2\xA7"
                               "ab cd"},
                    FormatCase{"LiteralBeyondTheBasicPlane", "\xF0\x9F\x94\x91*\xF0\x9F\x94\x91", 2,
                               "\xF0\x9F\x94\x91"
                               "ab\xF0\x9F\x94\x91"},
                    FormatCase{"EmptyPassword", "2-*", 0, "-"}),
    CaseName);

// Each count fits in an int but their sum does not: twice 2000000000 is 4000000000, above
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    WideSums, FormatPasswordTest,
    testing::Values(
        FormatCase{"FixedGroupsPast32Bits", "2000000000-2000000000", 10, "abcdefghij-"},
        FormatCase{"FixedGroupsPast32BitsWithShare", "2147483647*2147483647-*", 4, "abcd-"},
        FormatCase{"ManyHugeGroups", "2000000000 2000000000 2000000000 *", 3, "abc   "}),
    CaseName);

TEST(ParsePasswordFormatTest, RecordsLiteralsAndGroupPositions) {
    const TPwdFormat format = ParsePasswordFormat(QStringLiteral("2-*-*-2"), 9);
    EXPECT_EQ(format.Template, QStringLiteral("---"));
    // Of 9 characters the fixed groups take 4, and the shares split the other 5 as 2 and 3. A
    // holder is a position in the template, counted from 1, and a length: {3, 3} stands before the
    // third dash.
    const QList<TPwdFmtHolder> expected{{1, 2}, {2, 2}, {3, 3}, {4, 2}};
    EXPECT_EQ(format.Holders, expected);
}

TEST(ParsePasswordFormatTest, DroppedRunsLeaveNoHolderAndPositionsCountCharacters) {
    const TPwdFormat format = ParsePasswordFormat(QString::fromUtf8("\xF0\x9F\x94\x91"
                                                                    "99999999999x3"),
                                                  5);
    EXPECT_EQ(format.Template, QString::fromUtf8("\xF0\x9F\x94\x91"
                                                 "x"));
    // The first character takes two UTF-16 units but counts as one, so the group behind it and the
    // x stands at 3, not 4.
    const QList<TPwdFmtHolder> expected{{3, 3}};
    EXPECT_EQ(format.Holders, expected);
}

TEST(ParsePasswordFormatTest, NoShareWhenNothingIsLeftOver) {
    const TPwdFormat format = ParsePasswordFormat(QStringLiteral("5*5"), 8);
    // The fixed groups ask for 10 of 8 characters, so the share gets 0 instead of -2, and its
    // holder stays in the list.
    const QList<TPwdFmtHolder> expected{{1, 5}, {1, 0}, {1, 5}};
    EXPECT_EQ(format.Holders, expected);
}

TEST(ParsePasswordFormatTest, SharesOfTheLargestLengthStayWithinBounds) {
    const TPwdFormat format = ParsePasswordFormat(QStringLiteral("**"), 2147483647);
    const QList<TPwdFmtHolder> expected{{1, 1073741824}, {1, 1073741823}};
    EXPECT_EQ(format.Holders, expected);
}

} // namespace
