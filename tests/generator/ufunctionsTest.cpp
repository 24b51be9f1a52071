/*
 * Checks the case conversions and the search for duplicate lines. The conversions run while the
 * process is set to Turkish, to show that they follow Unicode's general rules, and the random case
 * is driven by a scripted source whose drawn words are counted. CheckUniqueLines is tested twice,
 * against a table of small lists and against a slow pairwise reference on random lists. The
 * Turkish setting is process-wide state, so TurkishUser saves what it finds and puts it back when
 * the test ends.
 */
#include "generator/ufunctions.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "random/Mt19937.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t kUpper = 0x00000000u; // RandomBoolean true
constexpr std::uint32_t kLower = 0x80000000u; // RandomBoolean false

struct CaseCase {
    const char* name;
    const char* text;
    const char* upper;
    const char* lower;
};

void PrintTo(const CaseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "upper", c.upper, "lower", c.lower);
}

// The user's language set to Turkish everywhere a program could look for it. Turkish
// has its own case rules: its upper-case i is the dotted I, and its lower-case I is
// the dotless i.
class TurkishUser {
public:
    // Each old setting is saved before it is overwritten, since the destructor has nothing else to
    // restore from. The previous default QLocale is already held by then: m_locale is
    // default-constructed before this body runs.
    TurkishUser() {
        for (const char* name : {"LANG", "LC_ALL"}) {
            // qgetenv returns an empty array both for a variable that is empty and for one that is
            // not set, so wasSet is kept to tell them apart.
            m_variables.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qputenv(name, "tr_TR.UTF-8");
        }
        if (const char* current = std::setlocale(LC_ALL, nullptr)) {
            // The text is copied because the pointer from setlocale may become invalid with the
            // next call to it.
            m_cLocale = current;
        }
        // If the locale is not installed, the call returns null and leaves the C locale as it was.
        std::setlocale(LC_ALL, "tr_TR.UTF-8"); // where installed
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    ~TurkishUser() {
        QLocale::setDefault(m_locale);
        std::setlocale(LC_ALL, m_cLocale.c_str());
        for (const Variable& variable : m_variables) {
            if (variable.wasSet) {
                qputenv(variable.name, variable.value);
            } else {
                qunsetenv(variable.name);
            }
        }
    }
    // A copy would restore the same process-wide settings a second time, perhaps after others had
    // been set.
    TurkishUser(const TurkishUser&) = delete;
    TurkishUser& operator=(const TurkishUser&) = delete;

private:
    struct Variable {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Variable> m_variables;
    std::string m_cLocale = "C";
    QLocale m_locale;
};

// The Turkish setting is a member, so it is in force before SetUp runs and is undone after each
// case, even when an assertion fails.
class CaseConversionTest : public testing::TestWithParam<CaseCase> {
protected:
    void SetUp() override {
        // The language's own rules are in force: a conversion that followed them would show.
        ASSERT_EQ(QLocale().toUpper(QStringLiteral("i")), QString::fromUtf8("\xC4\xB0"));
        ASSERT_EQ(QLocale().toLower(QStringLiteral("I")), QString::fromUtf8("\xC4\xB1"));
    }

    TurkishUser m_turkish;
};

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
                    CaseCase{"DotlessIStaysLanguageFree", "iI\xC4\xB1", "III", "ii\xC4\xB1"},
                    CaseCase{"DigitsAndPunctuationStay", "12-#!.", "12-#!.", "12-#!."}),
    CaseName);

TEST(StrToRandomCaseTest, DrawsOncePerCodePointLetterOrNot) {
    // One word for each code point: a becomes A, B becomes b, the 1 uses up a word without
    // changing, U+10428 becomes U+10400, and x stays lower case. Drawing for each UTF-16 unit
    // would take six words and shift the choice for x.
    ScriptedRandom source({kUpper, kLower, kUpper, kUpper, kLower});
    // "a", "B", "1", U+10428 (one code point, two UTF-16 units), "x"
    EXPECT_EQ(StrToRandomCase(QString::fromUtf8("aB1\xF0\x90\x90\xA8x"), source),
              QString::fromUtf8("Ab1\xF0\x90\x90\x80x"));
    EXPECT_EQ(source.WordsDrawn(), 5u);
}

TEST(StrToRandomCaseTest, LinesOfDigitsAndPunctuationStayAsTheyAre) {
    // No seed is needed: these characters have no case, so the result is the same whatever is
    // drawn.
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

void PrintTo(const UniqueCase& c, std::ostream* out) {
    PrintCase(out, c.name, "lines", c.lines, "unique", c.unique, "duplicate", c.duplicate);
}

class CheckUniqueLinesTest : public testing::TestWithParam<UniqueCase> {};

TEST_P(CheckUniqueLinesTest, NamesTheLastDuplicatedLine) {
    // The stale text shows that the output is overwritten even when the lines are unique, where an
    // empty string is expected.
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
    CaseName);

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
    // The fixed seed lets a failing round be reproduced by running the test again.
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
            // This comparison also fills actual and expected, so it has to come before the one
            // that compares the two names.
            ASSERT_EQ(CheckUniqueLines(lines, skipEmpty, actual),
                      QuadraticReference(lines, skipEmpty, expected))
                << lines.join(QLatin1Char(',')).toStdString();
            ASSERT_EQ(actual, expected) << lines.join(QLatin1Char(',')).toStdString();
        }
    }
}

} // namespace
