/*
 * Checks which hint texts a set of password parameters produces, and how many characters a format
 * string asks for by number. The first test is table-driven: a row's change function edits a fresh
 * set of default parameters, and the resulting list must equal the row's hints, order included.
 * The second test calls the format counter on its own.
 */
#include "generator/ParameterHints.h"

#include "parameters/ParameterDeclarations.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ParameterHintsTest, SayWhatParametersFailToDo) {
    const struct {
        const char* name;
        std::function<void(PasswordParameters&)> change;
        QStringList hints;
    } table[]{
        {"Defaults", [](PasswordParameters&) {}, {}},
        {"DigitsAllExcluded",
         [](PasswordParameters& p) {
             p.UseExcludeChars = true;
             p.ExcludeChars = QStringLiteral("23456789"); // 0 and 1 are look-alikes
         },
         {QStringLiteral("No digits are left: the look-alikes and the excluded characters "
                         "removed them all.")}},
        {"LowerAndCustomAllExcluded",
         [](PasswordParameters& p) {
             p.UseExcludeChars = true;
             // i, l and o are missing here because the look-alike rule already removes them. The #
             // is both the only custom character and excluded, so two hints come, lower letters
             // first.
             p.ExcludeChars = QStringLiteral("abcdefghjkmnpqrstuvwxyz#");
             p.UseCustomChars = true;
             p.CustomChars = QStringLiteral("#");
         },
         {QStringLiteral("No lower letters are left: the look-alikes and the excluded "
                         "characters removed them all."),
          QStringLiteral("No custom characters are left: the look-alikes and the excluded "
                         "characters removed them all.")}},
        {"FormatLongerThanThePassword",
         [](PasswordParameters& p) {
             p.UseCustomFormat = true;
             // 8 + 4 + 4 + 4 + 12 = 32; the braces and hyphens add nothing.
             p.CustomFormat = QStringLiteral("{8-4-4-4-12}");
         },
         {QStringLiteral("The format asks for 32 characters, but passwords have 10.")}},
        {"FormatWithShareGroupsOnly",
         [](PasswordParameters& p) {
             p.UseCustomFormat = true;
             // Only fixed numbers count towards the demand, and 0 asks for none, so the length
             // cannot be exceeded.
             p.CustomFormat = QStringLiteral("*-0-*");
         },
         {}},
        {"PassPhrasesHaveNone",
         [](PasswordParameters& p) {
             p.GeneratorType = gtWords;
             p.UseCustomFormat = true;
             // More than the 10 characters of a default password, yet no hint comes, as
             // pass-phrases are not measured against the format.
             p.CustomFormat = QStringLiteral("99");
         },
         {}},
        {"RulesReplaceTheKinds",
         [](PasswordParameters& p) {
             p.UseExcludeChars = true;
             // The same exclusion gives the digits hint in DigitsAllExcluded; once rules are set,
             // the selected kinds no longer matter.
             p.ExcludeChars = QStringLiteral("23456789");
             p.PasswordRules = QStringLiteral("required: lower");
         },
         {}},
    };
    for (const auto& row : table) {
        PasswordParameters parameters = DefaultParameters();
        row.change(parameters);
        EXPECT_EQ(ParameterHints(parameters), row.hints) << row.name;
    }
}

TEST(ParameterHintsTest, FixedGroupsAddUpAndOversizedOnesAreDropped) {
    EXPECT_EQ(FixedFormatCharacters(QStringLiteral("4-*-4")), 8);
    // Leading zeros are harmless: 12 + 007 = 19.
    EXPECT_EQ(FixedFormatCharacters(QStringLiteral("x12y007")), 19);
    // The oversized number adds 0 instead of being clamped, which leaves the 1.
    EXPECT_EQ(FixedFormatCharacters(QStringLiteral("99999999999999-1")), 1);
}

} // namespace
