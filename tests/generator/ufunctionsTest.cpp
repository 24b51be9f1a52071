#include "generator/ufunctions.h"

#include "ScriptedRandom.h"
#include "random/Mt19937.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kUpper = 0x00000000u; // RandomBoolean true
constexpr std::uint32_t kLower = 0x80000000u; // RandomBoolean false

struct CaseCase {
    const char* name;
    const char* text;
    const char* upper;
    const char* lower;
};

class CaseConversionTest : public testing::TestWithParam<CaseCase> {};

TEST_P(CaseConversionTest, FollowsUnicodeNotTheUsersLanguage) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(StrToUpperCase(text), QString::fromUtf8(GetParam().upper));
    EXPECT_EQ(StrToLowerCase(text), QString::fromUtf8(GetParam().lower));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseConversionTest,
    testing::Values(CaseCase{"Ascii", "aBc", "ABC", "abc"},
                    CaseCase{"AUmlaut", "\xC3\xA4\xC3\x84", "\xC3\x84\xC3\x84", "\xC3\xA4\xC3\xA4"},
                    CaseCase{"Cyrillic", "\xD0\xB6\xD0\x96", "\xD0\x96\xD0\x96",
                             "\xD0\xB6\xD0\xB6"},
                    CaseCase{"DotlessIStaysLanguageFree", "i", "I", "i"},
                    CaseCase{"DigitsAndPunctuationStay", "12-#!.", "12-#!.", "12-#!."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrToRandomCaseTest, DrawsOncePerCodePointLetterOrNot) {
    ScriptedRandom source({kUpper, kLower, kUpper, kUpper, kLower});
    // "a", "B", "1", U+10428 (one code point, two UTF-16 units), "x"
    EXPECT_EQ(StrToRandomCase(QString::fromUtf8("aB1\xF0\x90\x90\xA8x"), source),
              QString::fromUtf8("Ab1\xF0\x90\x90\x80x"));
    EXPECT_EQ(source.WordsDrawn(), 5u);
}

TEST(StrToRandomCaseTest, LinesOfDigitsAndPunctuationStayAsTheyAre) {
    Mt19937 source;
    QStringList lines{QStringLiteral("123-456"), QStringLiteral("!#$%")};
    LinesToRandomCase(lines, source);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("123-456"), QStringLiteral("!#$%")}));
}

TEST(LinesCaseTest, ConvertsEveryLineInPlace) {
    QStringList lines{QStringLiteral("ab"), QString(), QStringLiteral("Cd")};
    LinesToUpperCase(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("AB"), QString(), QStringLiteral("CD")}));
    LinesToLowerCase(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("ab"), QString(), QStringLiteral("cd")}));
}

struct UniqueCase {
    const char* name;
    QStringList lines;
    bool unique;
    const char* duplicate;
};

class CheckUniqueLinesTest : public testing::TestWithParam<UniqueCase> {};

TEST_P(CheckUniqueLinesTest, NamesTheLastDuplicatedLine) {
    QString duplicate = QStringLiteral("stale");
    EXPECT_EQ(CheckUniqueLines(GetParam().lines, true, duplicate), GetParam().unique);
    EXPECT_EQ(duplicate, QString::fromUtf8(GetParam().duplicate));
}

const QString p = QStringLiteral("p");
const QString q = QStringLiteral("q");

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckUniqueLinesTest,
    testing::Values(
        UniqueCase{"Empty", {}, true, ""},
        UniqueCase{"CaseOnly", {QStringLiteral("Ab"), QStringLiteral("aB")}, true, ""},
        UniqueCase{"TrailingSpace", {QStringLiteral("ab"), QStringLiteral("ab ")}, true, ""},
        UniqueCase{
            "EmptyLinesAreNeverDuplicates", {QString(), p, QString(), q, QString()}, true, ""},
        UniqueCase{"PQPQNamesQ", {p, q, p, q}, false, "q"},
        UniqueCase{"PQPNamesP", {p, q, p}, false, "p"}),
    [](const auto& info) { return std::string(info.param.name); });

// The documented answer, by comparing every ordered pair.
bool QuadraticReference(const QStringList& lines, bool skipEmpty, QString& duplicate) {
    duplicate.clear();
    bool unique = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (qsizetype j = 0; j < lines.size(); ++j) {
            if (i == j || (skipEmpty && (lines.at(i).isEmpty() || lines.at(j).isEmpty()))) {
                continue;
            }
            if (lines.at(i) == lines.at(j)) {
                duplicate = lines.at(i);
                unique = false;
                break;
            }
        }
    }
    return unique;
}

TEST(CheckUniqueLinesTest, AgreesWithThePairwiseReferenceOnRandomLists) {
    Mt19937 source(2024);
    for (int round = 0; round < 500; ++round) {
        QStringList lines;
        const int count = static_cast<int>(Random(source, 12));
        for (int index = 0; index < count; ++index) {
            // Short lines from a tiny alphabet, empty ones included, so duplicates are common.
            lines.append(QString(static_cast<qsizetype>(Random(source, 3)),
                                 QLatin1Char('a' + Random(source, 2))));
        }
        for (const bool skipEmpty : {true, false}) {
            QString expected;
            QString actual;
            ASSERT_EQ(CheckUniqueLines(lines, skipEmpty, actual),
                      QuadraticReference(lines, skipEmpty, expected))
                << lines.join(QLatin1Char(',')).toStdString();
            ASSERT_EQ(actual, expected) << lines.join(QLatin1Char(',')).toStdString();
        }
    }
}

} // namespace
