/*
 * Checks how a PO translation file is parsed and how a message is looked up in it. Translate tries
 * the identifier first, then the English text as a msgid, and otherwise returns the English text
 * it was given. The table cases share one parsed catalogue with an entry for each rule, while the
 * later tests parse small texts of their own for damaged, repeated or closely packed entries. The
 * last test covers a file that cannot be read, which is reported by a UserError.
 */
#include "i18n/PoCatalogue.h"

#include "CaseTables.h"
#include "text/UserError.h"

#include <gtest/gtest.h>

namespace {

// A translation file with one entry for each rule of the lookup.
const QByteArray kFixture = "\xEF\xBB\xBF"
                            "msgid \"\"\n"
                            "msgstr \"\"\n"
                            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                            "\"Language: de\\n\"\n"
                            "\n"
                            "#: fmain.swordlistisempty\n"
                            "msgid \"Word list is empty.\"\n"
                            "msgstr \"Wortliste ist leer.\"\n"
                            "\n"
                            "#: TFORMMAIN.CB_USEDIGITS.CAPTION\n"
                            "msgid \"Use digits:\"\n"
                            "msgstr \"Ziffern verwenden:\"\n"
                            "\n"
                            "#: uconfig:scommandlineparameters\n"
                            "msgid \"Command line parameters:\"\n"
                            "msgstr \"Kommandozeilenparameter:\"\n"
                            "\n"
                            "#: fmain.snowordlistselected\n"
                            "#, fuzzy\n"
                            "msgid \"No word list selected.\"\n"
                            "msgstr \"Keine Wortliste gew\xC3\xA4hlt.\"\n"
                            "\n"
                            "#: fmain.sfilterallfiles\n"
                            "#, c-format, badformat\n"
                            "msgid \"All files\"\n"
                            "msgstr \"Alle Dateien\"\n"
                            "\n"
                            "#: fmain.sfiltertextfiles\n"
                            "msgid \"Text files\"\n"
                            "msgstr \"\"\n"
                            "\n"
                            "#: ufunctions.msg_shell_execute_error\n"
                            "msgid \"Could not open the following file:\\r\\n\\r\\n%s\"\n"
                            "msgstr \"\"\n"
                            "\"Folgende Datei konnte nicht ge\xC3\xB6\"\n"
                            "\"ffnet werden:\\r\\n\\r\\n%s\"\n"
                            "\n"
                            "#: test.endslf\n"
                            "msgid \"lf\"\n"
                            "msgstr \"Zeile\\n\"\n"
                            "\n"
                            "#: test.endscrlf\n"
                            "msgid \"crlf\"\n"
                            "msgstr \"Zeile\\r\\n\"\n"
                            "\n"
                            "#: test.endscr\n"
                            "msgid \"cr\"\n"
                            "msgstr \"Zeile\\r\"\n"
                            "\n"
                            "#: test.escapes\n"
                            "msgid \"escapes\"\n"
                            "msgstr \"tab\\there \\\"quoted\\\" back\\\\slash\"\n"
                            "\n"
                            "msgid \"Only by source\"\n"
                            "msgstr \"Nur \xC3\xBC"
                            "ber den Text\"\n"
                            "\n"
                            "#: test.truncated\n"
                            "msgid \"Truncated\"\n";

// One call of Translate and its answer. Where english is empty or unrelated to the entry, a lookup
// that missed the identifier could not reach the expected text by way of the source.
struct LookupCase {
    const char* name;
    const char* identifier;
    const char* english;
    const char* expected;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    PrintCase(out, c.name, "identifier", c.identifier, "english", c.english, "expected",
              c.expected);
}

class PoLookupTest : public testing::TestWithParam<LookupCase> {
protected:
    // The static local is parsed on the first call and then shared by all cases. By then kFixture
    // is constructed, because tests run only after the globals of the program are initialised. The
    // catalogue is const, so no case can change it for the next.
    static const PoCatalogue& Catalogue() {
        static const PoCatalogue catalogue = PoCatalogue::Parse(kFixture);
        return catalogue;
    }
};

TEST_P(PoLookupTest, AnswersByTheRule) {
    EXPECT_EQ(Catalogue().Translate(QString::fromUtf8(GetParam().identifier),
                                    QString::fromUtf8(GetParam().english)),
              QString::fromUtf8(GetParam().expected));
}

// An entry flagged fuzzy or badformat is not used although it has a translation, and the flag
// counts behind another one, as in "c-format, badformat". An entry with an empty msgstr is
// different: it answers with its own msgid, so the caller's "Other" comes back as "Text files".
// One line end, LF, CRLF or CR, is cut from the end of the answer, also when the answer is the
// English text, while the ones inside a message stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoLookupTest,
    testing::Values(
        LookupCase{"ByIdentifier", "fmain.swordlistisempty", "Word list is empty.",
                   "Wortliste ist leer."},
        LookupCase{"IdentifierWinsOverTheEnglishText", "fmain.swordlistisempty", "Changed English",
                   "Wortliste ist leer."},
        LookupCase{"IdentifierCaseIgnored", "tformmain.cb_usedigits.caption",
                   "Use digits:", "Ziffern verwenden:"},
        LookupCase{"ColonsReadAsDots", "uconfig.scommandlineparameters", "x",
                   "Kommandozeilenparameter:"},
        LookupCase{"BySourceWhenNoIdentifierMatches", "unknown.id", "Only by source",
                   "Nur \xC3\xBC"
                   "ber den Text"},
        LookupCase{"UnknownGivesTheEnglish", "unknown.id", "Unknown text", "Unknown text"},
        LookupCase{"FuzzyGivesTheEnglish", "fmain.snowordlistselected", "No word list selected.",
                   "No word list selected."},
        LookupCase{"BadformatGivesTheEnglish", "fmain.sfilterallfiles", "All files", "All files"},
        LookupCase{"EmptyTranslationGivesTheSource", "fmain.sfiltertextfiles", "Other",
                   "Text files"},
        LookupCase{"MultiLineStringsJoin", "ufunctions.msg_shell_execute_error", "",
                   "Folgende Datei konnte nicht ge\xC3\xB6"
                   "ffnet werden:\r\n\r\n%s"},
        LookupCase{"TrailingLfRemoved", "test.endslf", "", "Zeile"},
        LookupCase{"TrailingCrLfRemoved", "test.endscrlf", "", "Zeile"},
        LookupCase{"TrailingCrRemoved", "test.endscr", "", "Zeile"},
        LookupCase{"Escapes", "test.escapes", "", "tab\there \"quoted\" back\\slash"},
        LookupCase{"EnglishLineEndTrimmedToo", "unknown.id", "Two\r\n", "Two"},
        LookupCase{"HeaderIsNoTranslationOfAnEmptyText", "unknown.id", "", ""},
        LookupCase{"TruncatedEntryIsLeftOut", "test.truncated", "Truncated", "Truncated"}),
    CaseName);

TEST(PoCatalogueTest, MalformedFilesNeverLendATranslationToAnotherMessage) {
    // Three kinds of damage in one text: a msgstr without a msgid, a msgid followed by another
    // msgid, and, after a complete entry, a string that is not closed and a line that is no PO
    // syntax at all.
    const PoCatalogue catalogue = PoCatalogue::Parse("#: a.one\n"
                                                     "msgstr \"orphan translation\"\n"
                                                     "#: a.two\n"
                                                     "msgid \"Two\"\n"
                                                     "msgid \"Three\"\n"
                                                     "msgstr \"Drei\"\n"
                                                     "\"unterminated\n"
                                                     "garbage line\n");
    // The orphan msgstr has no msgid to belong to, so the identifier a.one gets no translation
    // from it.
    EXPECT_EQ(catalogue.Translate(QStringLiteral("a.one"), QStringLiteral("One")),
              QStringLiteral("One"));
    // The identifier x is in no entry, so the answer is found by the msgid. The two broken lines
    // behind the msgstr neither remove "Drei" nor add to it.
    EXPECT_EQ(catalogue.Translate(QStringLiteral("x"), QStringLiteral("Three")),
              QStringLiteral("Drei"));
    EXPECT_EQ(catalogue.Translate(QStringLiteral("x"), QStringLiteral("Two")),
              QStringLiteral("Two"));
    // Entry "Two" is cut off by the next msgid and dropped with its identifier. Were a.two carried
    // over to "Three", the answer here would be "Drei".
    EXPECT_EQ(catalogue.Translate(QStringLiteral("a.two"), QStringLiteral("Two")),
              QStringLiteral("Two"))
        << "the identifier of the unfinished entry does not pass to the next one";
}

// Found by fuzzing: a later entry with the same identifier took over the first one's
// lookups, and a second msgstr replaced the first.
TEST(PoCatalogueTest, TheFirstEntryOfAnIdentifierAnswersAndDoubleTranslationsAreDropped) {
    const PoCatalogue catalogue =
        PoCatalogue::Parse("#: a.one\nmsgid \"One\"\nmsgstr \"Eins\"\n\n"
                           "#: a.one\nmsgid \"One again\"\nmsgstr \"Noch eins\"\n\n"
                           "#: a.two\nmsgid \"Two\"\nmsgstr \"Zwei\"\n"
                           "msgstr \"Drei\"\n");
    // The English text x matches no msgid, so only the identifier can lead to an entry, and the
    // first of the two answers.
    EXPECT_EQ(catalogue.Translate(QStringLiteral("a.one"), QStringLiteral("x")),
              QStringLiteral("Eins"));
    // Two msgstr lines leave it open which one is meant, so the entry is dropped as a whole:
    // neither "Zwei" nor "Drei" comes back but the text passed in.
    EXPECT_EQ(catalogue.Translate(QStringLiteral("a.two"), QStringLiteral("Two")),
              QStringLiteral("Two"));
}

TEST(PoCatalogueTest, EntriesWithoutBlankLinesBetweenThemStaySeparate) {
    const PoCatalogue catalogue = PoCatalogue::Parse("#: a.one\nmsgid \"One\"\nmsgstr \"Eins\"\n"
                                                     "#: a.two\nmsgid \"Two\"\nmsgstr \"Zwei\"\n");
    // The reference line of the second entry has to close the first. The count is asserted, not
    // just expected, because the access to entry 0 below needs a list that is not empty.
    ASSERT_EQ(catalogue.Entries().size(), 2);
    // With no English text passed in, "Zwei" can be found only by the identifier.
    EXPECT_EQ(catalogue.Translate(QStringLiteral("a.two"), QString()), QStringLiteral("Zwei"));
    EXPECT_EQ(catalogue.Entries().at(0).Identifier, QStringLiteral("a.one"));
}

TEST(PoCatalogueTest, UnreadableFileIsNamed) {
    try {
        PoCatalogue::LoadFromFile(QStringLiteral("/no/such/x.de.po"));
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below is not entered. An exception of another type would pass the handler by and be
        // reported by GoogleTest as a failure.
        FAIL() << "a missing file was read";
    } catch (const UserError& error) {
        // The path is looked for with its quotation marks, so the message has to name the file
        // exactly as it was passed.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("\"/no/such/x.de.po\"")))
            << error.what();
    }
}

} // namespace
