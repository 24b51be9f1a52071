/*
 * Checks how IniDocument reads sections, keys and values out of raw bytes, with one table row for
 * each rule or edge of a rule. A row is parsed on its own and asked for a single key of a single
 * section, and the answer is either a text, possibly empty, or no value at all. To pin down a
 * further rule, add a row; the test body stays as it is.
 */
#include "storage/IniDocument.h"

#include "CaseTables.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct IniCase {
    const char* name;
    // Ends at the first NUL like any C string, so a row cannot hold a zero byte inside its
    // document.
    const char* bytes;
    const char* section;
    const char* key;
    const char* expected; // nullptr: no such value
};

void PrintTo(const IniCase& c, std::ostream* out) {
    PrintCase(out, c.name, "bytes", c.bytes, "section", c.section, "key", c.key, "expected",
              c.expected);
}

class IniDocumentTest : public testing::TestWithParam<IniCase> {};

TEST_P(IniDocumentTest, FindsTheValueByTheRules) {
    const IniDocument document = IniDocument::Parse(GetParam().bytes);
    // Names are decoded as UTF-8 before the lookup, so a row can ask for letters outside ASCII:
    // the file's \xC3\xA9 and the requested \xC3\x89 are the two cases of one letter and still do
    // not match.
    const std::optional<QString> value =
        document.Value(QString::fromUtf8(GetParam().section), QString::fromUtf8(GetParam().key));
    // The cases need separate checks: fromUtf8(nullptr) gives an empty QString, which would never
    // equal an absent value. An expected "" goes to the other branch, where an absent value fails,
    // so "A=" must yield a value that is present and empty.
    if (GetParam().expected == nullptr) {
        EXPECT_EQ(value, std::nullopt);
    } else {
        EXPECT_EQ(value, QString::fromUtf8(GetParam().expected));
    }
}

// Where a rule could be met by accident, the row makes the wrong reading visible: after ";A=1" a
// second line A=2 must win, and "[S" must leave A=1 without a section. In the row with a later
// byte order mark the literal is split before A=1, because A is a hexadecimal digit and would
// otherwise be taken into the escape \xBF. That mark becomes part of the key, so a lookup of plain
// A finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentTest,
    testing::Values(
        IniCase{"KeyInItsSection", "[General]\r\nA=1\r\n", "General", "A", "1"},
        IniCase{"MissingKey", "[General]\r\nA=1\r\n", "General", "B", nullptr},
        IniCase{"MissingSection", "[General]\r\nA=1\r\n", "Location", "A", nullptr},
        IniCase{"KeyOfAnotherSection", "[General]\r\nA=1\r\n[Location]\r\nB=2\r\n", "General", "B",
                nullptr},
        IniCase{"LinesBeforeAnySectionBelongToNone", "A=1\r\n[General]\r\n", "General", "A",
                nullptr},
        IniCase{"NamesMatchInAnyAsciiCase", "[gEnErAl]\r\nmain=1\r\n", "GENERAL", "Main", "1"},
        IniCase{"OtherLettersMustMatchExactly", "[S]\r\n\xC3\xA9=1\r\n", "S", "\xC3\x89", nullptr},
        IniCase{"FirstKeyWins", "[S]\r\nA=1\r\nA=2\r\n", "S", "A", "1"},
        IniCase{"FirstSectionOfANameWinsEvenWithoutTheKey", "[S]\r\nB=1\r\n[s]\r\nA=2\r\n", "S",
                "A", nullptr},
        IniCase{"EmptySectionBeforeAnother", "[S]\r\n[T]\r\nA=1\r\n", "T", "A", "1"},
        IniCase{"SemicolonCommentsSkipped", "[S]\r\n;A=1\r\nA=2\r\n", "S", "A", "2"},
        IniCase{"IndentedCommentSkipped", "[S]\r\n \t;A=1\r\n", "S", ";A", nullptr},
        IniCase{"HashIsNoComment", "[S]\r\n#A=1\r\n", "S", "#A", "1"},
        IniCase{"BlanksAroundKeyAndValueTrimmed", "[S]\r\n \t A \t = \t 1 2 \t\r\n", "S", "A",
                "1 2"},
        IniCase{"ControlCharactersTrimmed", "[S]\r\nA=\x01v\x1F\r\n", "S", "A", "v"},
        IniCase{"ValueMayHoldEquals", "[S]\r\nA=b=c\r\n", "S", "A", "b=c"},
        IniCase{"EmptyValueIsAValue", "[S]\r\nA=\r\n", "S", "A", ""},
        IniCase{"LineWithoutEqualsIsNoKey", "[S]\r\nA\r\nA=1\r\n", "S", "A", "1"},
        IniCase{"EmptyKeyIsNeverFound", "[S]\r\n=1\r\n", "S", "", nullptr},
        IniCase{"SectionLineTrimmed", " \t[S] \t\r\nA=1\r\n", "S", "A", "1"},
        IniCase{"UnclosedSectionIsNoSection", "[S\r\nA=1\r\n", "S", "A", nullptr},
        IniCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "1"},
        IniCase{"ByteOrderMarkLaterIsText",
                "[S]\r\n\xEF\xBB\xBF"
                "A=1\r\n",
                "S", "A", nullptr},
        IniCase{"CrEndsALine", "[S]\rA=1\rB=2", "S", "B", "2"},
        IniCase{"LfEndsALine", "[S]\nA=1\nB=2", "S", "B", "2"},
        IniCase{"LastLineWithoutLineEnd", "[S]\r\nA=1", "S", "A", "1"},
        IniCase{"BackslashContinuesNoLine", "[S]\r\nA=x\\\r\nB=2\r\n", "S", "A", "x\\"},
        IniCase{"LineAfterABackslashStandsAlone", "[S]\r\nA=x\\\r\nB=2\r\n", "S", "B", "2"},
        IniCase{"Utf8Value", "[S]\r\nA=\xC3\xA9\xF0\x9F\x94\x91\r\n", "S", "A",
                "\xC3\xA9\xF0\x9F\x94\x91"}),
    CaseName);

} // namespace
