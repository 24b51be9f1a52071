// The access-key rule: a caption keeps its own key, otherwise takes the first free
// letter or digit that starts a word, then the first free one anywhere, never a
// letter drawn joined to another.

#include "ui/keyboard/AccessKeyScope.h"

#include "CaseTables.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

QStringList Texts(const std::vector<const char*>& texts) {
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

struct ScopeCase {
    const char* name;
    std::vector<const char*> captions; // given in this order to one scope
    std::vector<const char*> expected;
    friend void PrintTo(const ScopeCase& c, std::ostream* out) {
        PrintCase(out, c.name, "captions", c.captions, "expected", c.expected);
    }
};

class AccessKeyScopeTest : public testing::TestWithParam<ScopeCase> {};

TEST_P(AccessKeyScopeTest, AssignsInOrder) {
    AccessKeyScope scope;
    const QStringList captions = Texts(GetParam().captions);
    for (const QString& caption : captions) {
        scope.Reserve(caption);
    }
    QStringList assigned;
    for (const QString& caption : captions) {
        assigned.append(scope.Assign(caption));
    }
    EXPECT_EQ(assigned, Texts(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessKeyScopeTest,
    testing::Values(
        ScopeCase{"FirstLetters", {"File", "Actions", "Help"}, {"&File", "&Actions", "&Help"}},
        ScopeCase{"WordStartsBeforeOtherLetters",
                  {"Convert to upper case", "Convert to lower case", "Check uniqueness"},
                  {"&Convert to upper case", "Convert &to lower case", "Check &uniqueness"}},
        ScopeCase{"LetterCaseDoesNotMakeANewKey", {"save", "Settings"}, {"&save", "S&ettings"}},
        ScopeCase{"OwnKeysAreKeptAndReservedFirst",
                  {"Save", "E&xit", "Export"},
                  {"&Save", "E&xit", "&Export"}},
        ScopeCase{"TakenOwnKeyIsLeftAsWritten", {"&Open", "&Other"}, {"&Open", "&Other"}},
        ScopeCase{"LiteralAmpersandIsNoKey", {"A && B", "Apple"}, {"&A && B", "A&pple"}},
        ScopeCase{"DigitsAndOtherScripts",
                  {" 1234567890", " 11223344...", "Дата", "Деньги"},
                  {" &1234567890", " 11&223344...", "&Дата", "Д&еньги"}},
        ScopeCase{"NothingFreeLeavesTheCaption", {"ab", "ba", "a-b"}, {"&ab", "&ba", "a-b"}},
        ScopeCase{"PunctuationIsNeverAKey", {"...", "(x)"}, {"...", "(&x)"}},
        // Only a letter drawn on its own: a word's first alef, a closing taa marbuta
        // after a letter that does not join forward; no key when every letter joins.
        ScopeCase{"ArabicLettersThatJoinTakeNoKey",
                  {"\u0627\u0633\u062a\u062e\u062f\u0645", "\u0645\u0633\u0627\u0639\u062f\u0629",
                   "\u0645\u0644\u0641", "\u0623\u062d\u0631\u0641\u064b\u0627"},
                  {"&\u0627\u0633\u062a\u062e\u062f\u0645", "\u0645\u0633\u0627\u0639\u062f&\u0629",
                   "\u0645\u0644\u0641", "&\u0623\u062d\u0631\u0641\u064b\u0627"}}),
    CaseName);

TEST(AccessKeyScopeIndexTest, FindsTheMarkedCharacter) {
    EXPECT_EQ(AccessKeyScope::KeyIndex(QStringLiteral("&File")), 1);
    EXPECT_EQ(AccessKeyScope::KeyIndex(QStringLiteral("S&ettings")), 2);
    EXPECT_EQ(AccessKeyScope::KeyIndex(QStringLiteral("A && B")), -1);
    EXPECT_EQ(AccessKeyScope::KeyIndex(QStringLiteral("A &&&B")), 5);
    EXPECT_EQ(AccessKeyScope::KeyIndex(QStringLiteral("trailing&")), -1);
}

} // namespace
