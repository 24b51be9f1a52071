/*
 * Checks which word list is chosen for a language code, given the names of the lists at hand. Each
 * case passes a code and a set of names to WordListForLanguage and compares the name it returns.
 * The cases run from a direct match through a regional code to the fallback on English, and
 * finally to no list at all.
 */
#include "wordlists/LanguageWordList.h"

#include "CaseTables.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const QStringList kShipped{QStringLiteral("Catalan"), QStringLiteral("English"),
                           QStringLiteral("French"),  QStringLiteral("German"),
                           QStringLiteral("Italian"), QStringLiteral("Portuguese (Brazil)"),
                           QStringLiteral("Spanish")};

struct LanguageCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    QString code;
    QStringList available;
    QString expected;
    friend void PrintTo(const LanguageCase& c, std::ostream* out) {
        PrintCase(out, c.name.c_str());
    }
};

class LanguageWordListTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageWordListTest, ChoosesTheListOfTheLanguage) {
    EXPECT_EQ(WordListForLanguage(GetParam().code, GetParam().available), GetParam().expected);
}

// The region does not prevent a match: de_AT gives German, and pt_PT gets the Brazilian list as
// the only Portuguese one. Upper-case IT works like it. For de without a German list the answer is
// English, and with only Greek at hand it is an empty name, not some unrelated list.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageWordListTest,
    testing::Values(
        LanguageCase{"French", QStringLiteral("fr"), kShipped, QStringLiteral("French")},
        LanguageCase{"Spanish", QStringLiteral("es"), kShipped, QStringLiteral("Spanish")},
        LanguageCase{"GermanOfAustria", QStringLiteral("de_AT"), kShipped,
                     QStringLiteral("German")},
        LanguageCase{"Brazil", QStringLiteral("pt_BR"), kShipped,
                     QStringLiteral("Portuguese (Brazil)")},
        LanguageCase{"Portugal", QStringLiteral("pt_PT"), kShipped,
                     QStringLiteral("Portuguese (Brazil)")},
        LanguageCase{"Italian", QStringLiteral("IT"), kShipped, QStringLiteral("Italian")},
        LanguageCase{"Catalan", QStringLiteral("ca"), kShipped, QStringLiteral("Catalan")},
        LanguageCase{"ArabicHasNoList", QStringLiteral("ar"), kShipped, QStringLiteral("English")},
        LanguageCase{"NoLanguage", QString(), kShipped, QStringLiteral("English")},
        LanguageCase{"OwnListMissing",
                     QStringLiteral("de"),
                     {QStringLiteral("English"), QStringLiteral("French")},
                     QStringLiteral("English")},
        LanguageCase{"NeitherThere", QStringLiteral("de"), {QStringLiteral("Greek")}, QString()}),
    [](const testing::TestParamInfo<LanguageCase>& language) { return language.param.name; });

} // namespace
