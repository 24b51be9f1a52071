/*
 * Checks how SplitLines cuts a text, comparing its list with the one in each row. CR LF, a lone CR
 * and a lone LF each end one line, and what follows the last line end counts as a line even when
 * empty. A text with n line ends therefore gives n + 1 entries, and an empty text gives one.
 */
#include "text/Lines.h"

#include "CaseTables.h"

#include <gtest/gtest.h>

namespace {

struct LinesCase {
    const char* name;
    const char* text;
    QStringList expected;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "expected", c.expected);
}

class SplitLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(SplitLinesTest, EndsLinesAtCrLfCrOrLf) {
    EXPECT_EQ(SplitLines(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

const QString a = QStringLiteral("a");
const QString b = QStringLiteral("b");
// A null QString compares equal to an empty one, so this matches an empty line whichever of the
// two is returned.
const QString none;

// In CrBeforeCrLf the first CR ends a line by itself and the second joins the LF, giving a, an
// empty line and b. EmptyLinesBetween holds CR LF twice and then LF, three line ends and so four
// entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(
        LinesCase{"EmptyTextIsOneEmptyLine", "", {none}}, LinesCase{"NoLineEnd", "a", {a}},
        LinesCase{"CrLf", "a\r\nb", {a, b}}, LinesCase{"Cr", "a\rb", {a, b}},
        LinesCase{"Lf", "a\nb", {a, b}},
        LinesCase{"TextAfterTheLastLineEndIsALineEvenWhenEmpty", "a\n", {a, none}},
        LinesCase{"CrLfAloneIsOneLineEnd", "\r\n", {none, none}},
        LinesCase{"LfCrIsTwoLineEnds", "\n\r", {none, none, none}},
        LinesCase{"CrBeforeCrLf", "a\r\r\nb", {a, none, b}},
        LinesCase{"EmptyLinesBetween", "a\r\n\r\n\nb", {a, none, none, b}},
        LinesCase{
            "MixedLineEnds", "a\rb\r\nc\nd", {a, b, QStringLiteral("c"), QStringLiteral("d")}},
        LinesCase{"OtherBreaksAreNoLineEnds",
                  "a\xE2\x80\xA8"
                  "b\vc\fd\xC2\x85"
                  "e",
                  {QString::fromUtf8("a\xE2\x80\xA8"
                                     "b\vc\fd\xC2\x85"
                                     "e")}},
        LinesCase{"BlanksKept", " a \t\n b ", {QStringLiteral(" a \t"), QStringLiteral(" b ")}},
        LinesCase{"BeyondTheBasicPlane",
                  "\xF0\x9F\x94\x91\n\xF0\x9F\x94\x91",
                  {QString::fromUtf8("\xF0\x9F\x94\x91"), QString::fromUtf8("\xF0\x9F\x94\x91")}}),
    CaseName);

} // namespace
