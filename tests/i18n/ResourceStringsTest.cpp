/*
 * Checks the table of the program's own texts: the form of the identifiers, the replacement of an
 * English text by a translation, and the filling of %s placeholders. Translations are kept outside
 * the test objects and outlast a test, so the fixture clears them after each one.
 */
#include "i18n/ResourceStrings.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class ResourceStringsTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so no translation left behind can make a later test fail.
    void TearDown() override { ClearResourceTranslations(); }
};

TEST_F(ResourceStringsTest, IdentifiersAreUniqueLowerCaseUnitDotName) {
    const QRegularExpression form(QStringLiteral("^[a-z0-9_]+\\.[a-z0-9_]+$"));
    QSet<QString> seen;
    // The loop expects and does not assert, so one run lists every bad identifier.
    for (const ResourceString* resource : AllResourceStrings()) {
        const QString identifier = QString::fromLatin1(resource->Identifier);
        EXPECT_TRUE(form.match(identifier).hasMatch()) << resource->Identifier;
        EXPECT_FALSE(seen.contains(identifier)) << resource->Identifier;
        seen.insert(identifier);
    }
    // These two lookups also keep the test from passing on an empty table, for which the loop
    // would check nothing.
    EXPECT_TRUE(seen.contains(QStringLiteral("fmain.snopasswordcharacters")));
    EXPECT_TRUE(seen.contains(QStringLiteral("ufunctions.msg_shell_execute_error")));
}

TEST_F(ResourceStringsTest, TranslationReplacesTheEnglishTextUntilCleared) {
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Word list is empty."));
    // The identifier is given in capitals on purpose: its letter case does not matter when a
    // translation is set.
    SetResourceTranslation(QStringLiteral("FMAIN.SWORDLISTISEMPTY"),
                           QStringLiteral("Wortliste ist leer."));
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Wortliste ist leer."));
    EXPECT_EQ(ResourceText(rsNoWordListSelected), QStringLiteral("No word list selected."));
    ClearResourceTranslations();
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Word list is empty."));
}

TEST_F(ResourceStringsTest, PlaceholdersAreFilledByPosition) {
    // The value itself contains %s, which has to survive: inserted text is not searched for
    // placeholders again.
    EXPECT_EQ(FormatResourceText(rsWordListFileNotFound, {QStringLiteral("/x/%s.wordlist")}),
              QStringLiteral("Word list file not found: /x/%s.wordlist"));
    SetResourceTranslation(QStringLiteral("fmain.swordlistfilenotfound"),
                           QStringLiteral("%s: %s fehlt"));
    EXPECT_EQ(
        FormatResourceText(rsWordListFileNotFound, {QStringLiteral("a"), QStringLiteral("b")}),
        QStringLiteral("a: b fehlt"));
    // With fewer values than placeholders, the ones left over stay in the text as %s.
    EXPECT_EQ(FormatResourceText(rsWordListFileNotFound, {QStringLiteral("a")}),
              QStringLiteral("a: %s fehlt"));
}

} // namespace
