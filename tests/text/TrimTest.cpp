/*
 * Checks two trimming functions against one table: the first takes characters with codes up to 32
 * off both ends, the second off the end only. Each row's text goes through both and has one
 * expected result for each. Characters inside the text stay, and so do wider blanks such as the
 * no-break space, whose codes are higher.
 */
#include "text/Trim.h"

#include "CaseTables.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// The length is passed along, so a NUL inside the text does not cut it short. The rows that hold
// NUL depend on this and on the sv literals, which keep their length too.
QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct TrimCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view trimmed;         // both ends
    std::u16string_view trailingTrimmed; // the end only
};

void PrintTo(const TrimCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", Text(c.text), "trimmed", Text(c.trimmed), "trailingTrimmed",
              Text(c.trailingTrimmed));
}

class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesCodesUpTo32AtTheEnds) {
    EXPECT_EQ(TrimControlsAndBlanks(Text(GetParam().text)), Text(GetParam().trimmed));
    EXPECT_EQ(TrimTrailingControlsAndBlanks(Text(GetParam().text)),
              Text(GetParam().trailingTrimmed));
}

// The limit is tested from both sides: the blank, code 32, goes and the exclamation mark, code 33,
// stays. Delete is a control character but has code 127, so it stays as well. Literals are cut
// before an a that the hex escape would take as a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    testing::Values(TrimCase{"Empty", u""sv, u""sv, u""sv},
                    TrimCase{"NothingToTrim", u"a b"sv, u"a b"sv, u"a b"sv},
                    TrimCase{"Blanks", u"  a b  "sv, u"a b"sv, u"  a b"sv},
                    TrimCase{"TabsAndLineBreaks", u"\t\r\n a \r\n"sv, u"a"sv, u"\t\r\n a"sv},
                    TrimCase{"NulAndOtherControls",
                             u"\0\x01\x1F"
                             u"a\0\x1F"sv,
                             u"a"sv,
                             u"\0\x01\x1F"
                             u"a"sv},
                    TrimCase{"OnlyBlanks", u" \t\r\n\0"sv, u""sv, u""sv},
                    TrimCase{"InnerBlanksKept", u"a \t\r\n b"sv, u"a \t\r\n b"sv, u"a \t\r\n b"sv},
                    TrimCase{"Code33IsNoBlank", u"!a!"sv, u"!a!"sv, u"!a!"sv},
                    TrimCase{"DeleteIsNoBlank",
                             u"\x7F"
                             u"a\x7F"sv,
                             u"\x7F"
                             u"a\x7F"sv,
                             u"\x7F"
                             u"a\x7F"sv},
                    TrimCase{"NoBreakSpaceIsNoBlank", u"\u00A0a\u00A0"sv, u"\u00A0a\u00A0"sv,
                             u"\u00A0a\u00A0"sv},
                    TrimCase{"IdeographicSpaceIsNoBlank", u"\u3000a\u3000"sv, u"\u3000a\u3000"sv,
                             u"\u3000a\u3000"sv},
                    TrimCase{"BeyondTheBasicPlaneKept", u" \U0001F511 "sv, u"\U0001F511"sv,
                             u" \U0001F511"sv}),
    CaseName);

} // namespace
