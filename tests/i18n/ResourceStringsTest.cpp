/*
 * Checks the table of texts that a translation can replace. AllResourceStrings lists the texts,
 * SetResourceTranslation stores a replacement under an identifier, and ResourceText and
 * FormatResourceText read the result. The replacements outlive a test, so the fixture clears them
 * after each one; otherwise a later test could read a German text.
 */
#include "i18n/ResourceStrings.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class ResourceStringsTest : public testing::Test {
protected:
    void TearDown() override { ClearResourceTranslations(); }
};

TEST_F(ResourceStringsTest, IdentifiersAreUniqueLowerCaseUnitDotName) {
    const QRegularExpression form(QStringLiteral("^[a-z0-9_]+\\.[a-z0-9_]+$"));
    QSet<QString> seen;
    for (const ResourceString* resource : AllResourceStrings()) {
        const QString identifier = QString::fromLatin1(resource->Identifier);
        EXPECT_TRUE(form.match(identifier).hasMatch()) << resource->Identifier;
        EXPECT_FALSE(seen.contains(identifier)) << resource->Identifier;
        seen.insert(identifier);
    }
    // An empty list would pass the loop unnoticed; one known identifier from each of two units
    // shows that it is filled.
    EXPECT_TRUE(seen.contains(QStringLiteral("fmain.snopasswordcharacters")));
    EXPECT_TRUE(seen.contains(QStringLiteral("ufunctions.msg_shell_execute_error")));
}

// A text made anywhere but in the list would never reach AllResourceStrings, so no
// translation would ever replace it.
TEST_F(ResourceStringsTest, NoSourceMakesAResourceStringOutsideTheList) {
    // Matches a line that makes a ResourceString, such as "ResourceString name{" or
    // "ResourceString name;". A pointer or reference to one does not match, nor does a longer name
    // such as AllResourceStrings.
    const QRegularExpression made(
        QStringLiteral("\\bResourceString(\\s+\\w+)?\\s*[{(=]|\\bResourceString\\s+\\w+\\s*;"));
    // The one line that may make them. The comparison is exact, leading spaces included, so
    // reformatting that line in the sources means changing it here.
    const QString listed =
        QStringLiteral("    inline constexpr ResourceString name{identifier, english};");
    QStringList makers;
    QDirIterator files(QStringLiteral(BRINDLE_SOURCE_DIR "/src"),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++scanned;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const QString& line = lines.at(index);
            if (made.match(line).hasMatch() && line != listed &&
                !line.startsWith(QStringLiteral("struct ResourceString {"))) {
                makers.append(QStringLiteral("%1:%2: %3")
                                  .arg(file.fileName())
                                  .arg(index + 1)
                                  .arg(line.trimmed()));
            }
        }
    }
    // Guards against a wrong folder, where no file would be read and the check would pass.
    EXPECT_GT(scanned, 100);
    EXPECT_TRUE(makers.isEmpty()) << makers.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ResourceStringsTest, TranslationReplacesTheEnglishTextUntilCleared) {
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Word list is empty."));
    // The capitals show that identifiers match in any letter case.
    SetResourceTranslation(QStringLiteral("FMAIN.SWORDLISTISEMPTY"),
                           QStringLiteral("Wortliste ist leer."));
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Wortliste ist leer."));
    EXPECT_EQ(ResourceText(rsNoWordListSelected), QStringLiteral("No word list selected."));
    ClearResourceTranslations();
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Word list is empty."));
}

TEST_F(ResourceStringsTest, PlaceholdersAreFilledByPosition) {
    // The %s inside the argument stays as it is: inserted text is not searched for placeholders.
    EXPECT_EQ(FormatResourceText(rsWordListFileNotFound, {QStringLiteral("/x/%s.wordlist")}),
              QStringLiteral("Word list file not found: /x/%s.wordlist"));
    SetResourceTranslation(QStringLiteral("fmain.swordlistfilenotfound"),
                           QStringLiteral("%s: %s fehlt"));
    EXPECT_EQ(
        FormatResourceText(rsWordListFileNotFound, {QStringLiteral("a"), QStringLiteral("b")}),
        QStringLiteral("a: b fehlt"));
    // A placeholder without an argument stays in the text.
    EXPECT_EQ(FormatResourceText(rsWordListFileNotFound, {QStringLiteral("a")}),
              QStringLiteral("a: %s fehlt"));
}

} // namespace
