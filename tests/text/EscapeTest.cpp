// Text on its way to a terminal: control characters and the characters that reorder
// or break a line shown escaped, everything else as it is.

#include "text/Escape.h"

#include "CaseTables.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// The view's own size sets the length, so no terminating zero is relied on.
QString Text(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct EscapeCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view shown;
    // GoogleTest finds this through argument-dependent lookup, so a failing case prints its texts
    // instead of a dump of bytes.
    friend void PrintTo(const EscapeCase& c, std::ostream* out) {
        PrintCase(out, c.name, "text", Text(c.text), "shown", Text(c.shown));
    }
};

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, ShowsWhatWouldMisleadAsItsCode) {
    EXPECT_EQ(EscapeControlCharacters(Text(GetParam().text)), Text(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeTest,
    testing::Values(
        EscapeCase{"PlainTextKept", u"report \\ 2024.txt \u00E9", u"report \\ 2024.txt \u00E9"},
        EscapeCase{"LineControlsByName", u"a\tb\nc\rd", u"a\\tb\\nc\\rd"},
        EscapeCase{"OtherControlsAsBytes", u"\x1B[2J\x7F\u0085", u"\\x1B[2J\\x7F\\x85"},
        EscapeCase{"RightToLeftOverride", u"invoice\u202Etxt.exe", u"invoice\\u202Etxt.exe"},
        EscapeCase{"EmbeddingsAndPop", u"\u202A\u202B\u202C\u202D",
                   u"\\u202A\\u202B\\u202C\\u202D"},
        EscapeCase{"Isolates", u"\u2066\u2067\u2068\u2069", u"\\u2066\\u2067\\u2068\\u2069"},
        EscapeCase{"Marks", u"\u200E\u200F\u061C", u"\\u200E\\u200F\\u061C"},
        EscapeCase{"LineAndParagraphSeparators", u"a\u2028b\u2029", u"a\\u2028b\\u2029"},
        EscapeCase{"NeighboursKept", u"\u200D\u2027\u202F\u2065\u206A",
                   u"\u200D\u2027\u202F\u2065\u206A"},
        EscapeCase{"RightToLeftLettersKept", u"\u05E9\u05DC\u05D5\u05DD",
                   u"\u05E9\u05DC\u05D5\u05DD"}),
    CaseName);

} // namespace
