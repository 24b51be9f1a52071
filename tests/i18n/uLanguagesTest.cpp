/*
 * Checks how the program picks its language, finds and applies the matching .po file, and lists
 * the translations for a menu. Environment replaces the command line, the LANG variable and the
 * system locale, so detection gives the same answer on any machine. Initialize turns the language
 * and direction settings into applied texts, which are read back through ResourceText. Those texts
 * outlive the TLanguages object, so tests that call Initialize end with ResetTranslation, in the
 * fixture or by hand.
 */
#include "i18n/uLanguages.h"

#include "CaseTables.h"
#include "TempFolder.h"
#include "i18n/ResourceStrings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

LanguageEnvironment Environment(QStringList parameters, QString lang, const char* locale) {
    LanguageEnvironment environment;
    environment.Parameters = std::move(parameters);
    // lang is captured by copy because the function outlives this call. Variables other than LANG
    // read as empty.
    environment.Variable = [lang](const QString& name) {
        return name == QLatin1String("LANG") ? lang : QString();
    };
    environment.Locale = QLocale(QString::fromLatin1(locale));
    return environment;
}

struct DetectCase {
    const char* name;
    QStringList parameters;
    const char* lang;
    const char* locale;
    bool found;
    const char* code;
    const char* fallback;
};

void PrintTo(const DetectCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "lang", c.lang, "locale", c.locale, "found",
              c.found, "code", c.code, "fallback", c.fallback);
}

class DetectLanguageTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectLanguageTest, CommandLineThenEnvironmentThenLocale) {
    TLanguages languages;
    QString code;
    QString fallback;
    EXPECT_EQ(languages.DetectLanguage(Environment(GetParam().parameters,
                                                   QString::fromLatin1(GetParam().lang),
                                                   GetParam().locale),
                                       code, fallback),
              GetParam().found);
    EXPECT_EQ(code, QString::fromLatin1(GetParam().code));
    EXPECT_EQ(fallback, QString::fromLatin1(GetParam().fallback));
}

const QString kLang = QStringLiteral("--LANG");

// An option beats LANG, and LANG beats the locale. The last option with a value counts, even an
// empty one: "--LANG=fr" followed by "--LANG=" leaves no choice, so LANG decides. A bare option at
// the end is skipped. The code is taken as it stands, encoding suffix included, and the fallback
// is the part before the underscore: "de_DE.UTF-8" gives "de", while "es" has none. The locale C
// counts as no language.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectLanguageTest,
    testing::Values(
        DetectCase{"OptionAndValueAnyCase",
                   {QStringLiteral("--lang"), QStringLiteral("pt_BR")},
                   "de_DE.UTF-8",
                   "fr_FR",
                   true,
                   "pt_BR",
                   "pt"},
        DetectCase{"OptionWithEquals", {QStringLiteral("--Lang=es")}, "", "C", true, "es", ""},
        DetectCase{"LaterOptionWins",
                   {QStringLiteral("--LANG=fr"), kLang, QStringLiteral("ru")},
                   "",
                   "C",
                   true,
                   "ru",
                   ""},
        DetectCase{"EmptyOptionFallsToTheEnvironment",
                   {QStringLiteral("--LANG=fr"), QStringLiteral("--LANG=")},
                   "de_DE.UTF-8",
                   "C",
                   true,
                   "de_DE.UTF-8",
                   "de"},
        DetectCase{"OptionLastIsIgnored",
                   {QStringLiteral("--file"), kLang},
                   "de_DE.UTF-8",
                   "C",
                   true,
                   "de_DE.UTF-8",
                   "de"},
        DetectCase{"OptionAmongOtherParameters",
                   {QStringLiteral("--file"), QStringLiteral("x"), QStringLiteral("--LANG=ar")},
                   "",
                   "C",
                   true,
                   "ar",
                   ""},
        DetectCase{"LocaleWithCountry", {}, "", "pt_BR", true, "pt_BR", "pt"},
        DetectCase{"NothingKnown", {}, "", "C", false, "", ""}),
    CaseName);

TEST(LanguagePartTest, IsTheTextBeforeTheFirstUnderscore) {
    EXPECT_EQ(LanguagePart(QStringLiteral("pt_BR")), QStringLiteral("pt"));
    EXPECT_EQ(LanguagePart(QStringLiteral("de_DE.UTF-8")), QStringLiteral("de"));
    // A code without an underscore has no shorter form to fall back on, so the result is empty,
    // not the code itself.
    EXPECT_EQ(LanguagePart(QStringLiteral("de")), QString());
}

// Only the language at the front counts, in any letter case and up to a separator: "he-IL" and
// "ur_PK.UTF-8" qualify, "arn" does not although it starts with ar, and "en-ar" is judged as en.
TEST(RightToLeftTest, FollowsTheLanguageOfTheCode) {
    for (const char* code : {"ar", "AR", "ar_EG", "he-IL", "fa", "ur_PK.UTF-8"}) {
        EXPECT_TRUE(IsRightToLeftLanguage(QString::fromLatin1(code))) << code;
    }
    for (const char* code : {"de", "", "pt_BR", "arn", "en-ar"}) {
        EXPECT_FALSE(IsRightToLeftLanguage(QString::fromLatin1(code))) << code;
    }
}

// Builds a .po text: the entry with the empty msgid that serves as header, a blank line that ends
// it, then the entries. The header argument must consist of lines already in quotes, without a
// final line end, since one is added here.
QByteArray PoFile(const char* header, const char* entries = "") {
    return QByteArray("msgid \"\"\nmsgstr \"\"\n") + header + "\n\n" + entries;
}

// Holds a folder of translations, with the subfolder for the toolkit's file made up front. The
// destructor takes back whatever translation was applied, so the next test starts from the English
// texts.
class LanguagesFolderTest : public testing::Test {
protected:
    LanguagesFolderTest() { QDir(m_folder.Path()).mkpath(QStringLiteral("LCLStrConsts")); }
    ~LanguagesFolderTest() override { ResetTranslation(); }
    QString Path() const { return m_folder.Path(); }

    TempFolder m_folder;
};

TEST_F(LanguagesFolderTest, TranslationFilesNeedANameBeforeTheCode) {
    m_folder.Write(QStringLiteral("de.po"), PoFile(""));
    QString fileName;
    EXPECT_FALSE(FindTranslationFile(Path(), QStringLiteral("de"), fileName));
    m_folder.Write(QStringLiteral("Brindle.DE.PO"), PoFile(""));
    EXPECT_TRUE(FindTranslationFile(Path(), QStringLiteral("de"), fileName));
    // The search ignores letter case, but the path comes back as the file is really spelled.
    EXPECT_EQ(fileName, m_folder.FilePath(QStringLiteral("Brindle.DE.PO")));
    EXPECT_FALSE(FindTranslationFile(Path(), QString(), fileName)) << "an empty code finds nothing";
}

TEST_F(LanguagesFolderTest, AutomaticAppliesTheDetectedTranslationAndToolkitStrings) {
    m_folder.Write(
        QStringLiteral("x.de.po"),
        PoFile(
            "",
            "#: fmain.snopasswordcharacters\nmsgid \"Selected parameters do not allow any "
            "characters to be used for generation of passwords.\"\nmsgstr \"Keine Zeichen.\"\n"));
    TLanguages languages;
    // Empty settings stand for AUTOMATIC and AUTO. LANG gives de_DE.UTF-8, no file has that code,
    // and x.de.po is found through the fallback de; TranslationCode still reports the detected
    // code.
    languages.Initialize(Path(), QString(), QString(),
                         Environment({}, QStringLiteral("de_DE.UTF-8"), "C"));
    EXPECT_EQ(languages.LanguageCode, QStringLiteral("AUTOMATIC"));
    EXPECT_EQ(languages.BiDiCode, QStringLiteral("AUTO"));
    EXPECT_EQ(ResourceText(rsNoPasswordCharacters), QStringLiteral("Keine Zeichen."));
    // RightToLeft returns an optional; comparing it with false also rules out the empty value.
    EXPECT_EQ(languages.RightToLeft(), false);
    EXPECT_EQ(languages.TranslationCode(), QStringLiteral("de_DE.UTF-8"));
}

TEST_F(LanguagesFolderTest, ExplicitCodeNeverConsultsTheCommandLine) {
    m_folder.Write(QStringLiteral("x.fr.po"),
                   PoFile("", "#: fmain.swordlistisempty\nmsgid \"Word list is empty.\"\n"
                              "msgstr \"La liste est vide.\"\n"));
    m_folder.Write(QStringLiteral("x.de.po"),
                   PoFile("", "#: fmain.swordlistisempty\nmsgid \"Word list is empty.\"\n"
                              "msgstr \"Die Liste ist leer.\"\n"));
    TLanguages languages;
    // With the code given, --LANG=de is not looked at, although x.de.po is there to be found.
    languages.Initialize(Path(), QStringLiteral("fr"), QString(),
                         Environment({QStringLiteral("--LANG=de")}, {}, "C"));
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("La liste est vide."));
}

TEST_F(LanguagesFolderTest, ToolkitStringsWinOverTheProgramsFile) {
    m_folder.Write(QStringLiteral("x.pt.po"),
                   PoFile("", "#: fmain.swordlistisempty\nmsgid \"Word list is empty.\"\n"
                              "msgstr \"Lista vazia.\"\n"));
    // The toolkit's file may only supply entries of its own unit, lclstrconsts. The second entry
    // names a text of the program and must leave "Lista vazia." in place. Both files carry pt, so
    // the code pt_BR reaches them through its fallback.
    m_folder.Write(
        QStringLiteral("LCLStrConsts/lclstrconsts.pt.po"),
        PoFile("",
               "#: lclstrconsts.rsmbok\nmsgid \"OK\"\nmsgstr \"Certo\"\n"
               "#: fmain.swordlistisempty\nmsgid \"Word list is empty.\"\nmsgstr \"ignored\"\n"));
    TLanguages languages;
    languages.Initialize(Path(), QStringLiteral("pt_BR"), QString());
    EXPECT_EQ(ResourceText(rsWordListIsEmpty), QStringLiteral("Lista vazia."))
        << "found by the fallback pt";
    EXPECT_EQ(ResourceText(rsButtonOk), QStringLiteral("Certo"))
        << "only the toolkit's unit is taken from its file";
}

// The toolkit's file is found by the rule of the program's own: letter case ignored.
TEST_F(LanguagesFolderTest, ToolkitFileIsFoundInAnyLetterCase) {
    m_folder.Write(QStringLiteral("x.pt_BR.po"), PoFile(""));
    m_folder.Write(QStringLiteral("LCLStrConsts/lclstrconsts.pt_BR.po"),
                   PoFile("", "#: lclstrconsts.rsmbok\nmsgid \"OK\"\nmsgstr \"Certo\"\n"));
    TLanguages languages;
    languages.Initialize(Path(), QStringLiteral("PT_br"), QString());
    EXPECT_EQ(ResourceText(rsButtonOk), QStringLiteral("Certo"));
}

struct DirectionCase {
    const char* name;
    const char* languageCode;
    const char* biDiCode;
    std::optional<bool> rightToLeft;
};

void PrintTo(const DirectionCase& c, std::ostream* out) {
    PrintCase(out, c.name, "languageCode", c.languageCode, "biDiCode", c.biDiCode, "rightToLeft",
              c.rightToLeft);
}

class DirectionTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionTest, IsChosenOnceAtStartUp) {
    // The folder is empty, so the direction can only come from the two settings, not from a
    // translation file.
    TempFolder folder;
    TLanguages languages;
    languages.Initialize(folder.Path(), QString::fromLatin1(GetParam().languageCode),
                         QString::fromLatin1(GetParam().biDiCode), Environment({}, {}, "C"));
    EXPECT_EQ(languages.RightToLeft(), GetParam().rightToLeft);
    ResetTranslation();
}

// With AUTO the language decides: ar runs right to left even without a translation, DEFAULT left
// to right. RTL and LTR override the language. The setting is read in any letter case; an unknown
// word such as "sideways" leaves the direction unset instead of acting like AUTO.
INSTANTIATE_TEST_SUITE_P(Cases, DirectionTest,
                         testing::Values(DirectionCase{"ArabicAutoWithoutFile", "ar", "AUTO", true},
                                         DirectionCase{"DefaultAuto", "DEFAULT", "auto", false},
                                         DirectionCase{"RtlForAnyLanguage", "de", "rtl", true},
                                         DirectionCase{"LtrForArabic", "ar", "LTR", false},
                                         DirectionCase{"UnknownLeavesItAlone", "ar", "sideways",
                                                       std::nullopt}),
                         CaseName);

struct CodeCase {
    const char* name;
    const char* fileName;
    const char* code;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    PrintCase(out, c.name, "fileName", c.fileName, "code", c.code);
}

class CodeFromFileNameTest : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeFromFileNameTest, IsTheSecondExtension) {
    EXPECT_EQ(CodeFromFileName(QString::fromLatin1(GetParam().fileName)),
              QString::fromLatin1(GetParam().code));
}

// Read from the end, the name needs the extension po in any letter case, then the code, then a
// name that is not empty. So "Brindle.de.po" gives de, while "de.po" and ".de.po" give nothing, in
// line with FindTranslationFile passing over de.po.
INSTANTIATE_TEST_SUITE_P(Cases, CodeFromFileNameTest,
                         testing::Values(CodeCase{"Plain", "/l/Brindle.de.po", "de"},
                                         CodeCase{"WithCountry", "/l/Brindle.pt_BR.po", "pt_BR"},
                                         CodeCase{"UpperExtension", "/l/Brindle.fr.PO", "fr"},
                                         CodeCase{"NoName", "/l/de.po", ""},
                                         CodeCase{"DotBeforeCode", "/l/.de.po", ""},
                                         CodeCase{"NotPo", "/l/Brindle.de.pot", ""}),
                         CaseName);

TEST_F(LanguagesFolderTest, HeaderQuirks) {
    // Keys match in any letter case, but only at the start of the string: the indented X-Country
    // is passed over and the next one supplies DE.
    m_folder.Write(QStringLiteral("a.de.po"), PoFile("\"x-language-name: German\\n\"\n"
                                                     "\"X-Language-Name-Native: Deutsch\\n\"\n"
                                                     "\"  X-Country: DE\\n\"\n"
                                                     "\"X-Country: DE\\n\"\n"
                                                     "\"X-Country-Name: Germany\\n\"\n"
                                                     "\"X-Translators: A. Author\\n\""));
    // A single string holds two fields here. Strings are not split at their line breaks, so
    // Language receives everything after its key, with the inner break turned into a carriage
    // return and line feed.
    m_folder.Write(QStringLiteral("b.pt_BR.po"),
                   "msgid \"\"\nmsgstr \"Language: pt_BR\\nX-Country: BR\\n\"\n");
    TLanguageInfo info;
    ASSERT_TRUE(ReadLanguageInfo(m_folder.FilePath(QStringLiteral("a.de.po")), info));
    EXPECT_EQ(info.LanguageName, QStringLiteral("German"));
    EXPECT_EQ(info.LanguageNameNative, QStringLiteral("Deutsch"));
    EXPECT_EQ(info.Country, QStringLiteral("DE"))
        << "an indented key matches nothing; the later one counts";
    EXPECT_EQ(info.CountryName, QStringLiteral("Germany"));
    EXPECT_EQ(info.Translators, QStringLiteral("A. Author"));
    ASSERT_TRUE(ReadLanguageInfo(m_folder.FilePath(QStringLiteral("b.pt_BR.po")), info));
    EXPECT_EQ(info.Language, QStringLiteral("pt_BR\r\nX-Country: BR")) << "one string is one item";
    // info still held DE from the first file, so this also shows that a read clears the old
    // fields.
    EXPECT_EQ(info.Country, QString());
    m_folder.Write(QStringLiteral("c.es.po"), "msgid \"x\"\nmsgstr \"y\"\n");
    EXPECT_FALSE(ReadLanguageInfo(m_folder.FilePath(QStringLiteral("c.es.po")), info))
        << "no header";
}

// A file's header is read from its bytes up to the line that ends the header, and
// comes out exactly as from the whole file's text.
struct PoHeaderCase {
    const char* name;
    const char* bytes;
    const char* lines; // the header's lines joined by '|'; null when there is no header
    friend void PrintTo(const PoHeaderCase& c, std::ostream* out) {
        PrintCase(out, c.name, "bytes", c.bytes, "lines", c.lines);
    }
};

class PoHeaderTest : public LanguagesFolderTest,
                     public testing::WithParamInterface<PoHeaderCase> {};

// Runs the file reader and the text reader on the same bytes and requires the same result from
// both, so stopping early in the file must not change the header.
TEST_P(PoHeaderTest, FromTheFileAsFromItsWholeText) {
    const QByteArray bytes(GetParam().bytes);
    m_folder.Write(QStringLiteral("h.de.po"), bytes);
    QStringList fromFile;
    const bool found = ReadPoHeader(m_folder.FilePath(QStringLiteral("h.de.po")), fromFile);
    // Splitting keeps empty items: "|A: 1" stands for an empty string followed by "A: 1".
    const QStringList expected = GetParam().lines == nullptr
                                     ? QStringList()
                                     : QString::fromUtf8(GetParam().lines).split(QLatin1Char('|'));
    EXPECT_EQ(found, GetParam().lines != nullptr);
    EXPECT_EQ(fromFile, expected);
    QStringList fromText;
    EXPECT_EQ(ReadPoHeaderText(QString::fromUtf8(bytes), fromText), found);
    EXPECT_EQ(fromText, fromFile);
}

// The leading empty item is the string on the msgstr line itself. A blank line or the next msgid
// ends the header, with each of the three kinds of line end, so a "B: 2" after a blank line is
// left out. An escaped line feed becomes a carriage return and line feed. A byte order mark is
// skipped, and each of the two invalid bytes in the header becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoHeaderTest,
    testing::Values(
        PoHeaderCase{"LineFeeds",
                     "# note\nmsgid \"\"\nmsgstr \"\"\n\"A: 1\\n\"\n\"B: 2\\n\"\n\n"
                     "msgid \"x\"\nmsgstr \"\"\n\"C: 3\"\n",
                     "|A: 1\r\n|B: 2\r\n"},
        PoHeaderCase{"CarriageReturnLineFeeds",
                     "msgid \"\"\r\nmsgstr \"\"\r\n\"A: 1\"\r\n\r\n\"B: 2\"\r\n", "|A: 1"},
        PoHeaderCase{"CarriageReturns", "msgid \"\"\rmsgstr \"\"\r\"A: 1\"\r\r\"B: 2\"\r", "|A: 1"},
        PoHeaderCase{"EndsWithoutALineEnd", "msgid \"\"\nmsgstr \"A: 1\"", "A: 1"},
        PoHeaderCase{"EndedByTheNextEntry",
                     "msgid \"\"\nmsgstr \"\"\n\"A: 1\"\nmsgid \"x\"\nmsgstr \"\"\n\"B: 2\"\n",
                     "|A: 1"},
        PoHeaderCase{"NotUtf8", "msgid \"\"\nmsgstr \"\"\n\"X: \xFF\xC3\"\n\n\"\xC3\"\n",
                     "|X: \xEF\xBF\xBD\xEF\xBF\xBD"},
        PoHeaderCase{"NoHeader", "msgid \"x\"\nmsgstr \"y\"\n", nullptr},
        PoHeaderCase{"ByteOrderMarkBeforeTheHeader", "\xEF\xBB\xBFmsgid \"\"\nmsgstr \"A: 1\"\n",
                     "A: 1"}),
    CaseName);

TEST_F(LanguagesFolderTest, ScanSortsByNameAndFindsTheFirstOfACode) {
    m_folder.Write(QStringLiteral("a.de.po"),
                   PoFile("\"X-Language-Name: German\\n\"\n\"X-Country: DE\\n\""));
    m_folder.Write(QStringLiteral("b.de.po"), PoFile("\"X-Language-Name: Deutsch (Schweiz)\\n\""));
    m_folder.Write(QStringLiteral("c.xx.po"), PoFile("\"Language: xx\\n\""));
    // The literal is split after \xA7 because a hex escape takes all hex digits that follow, and
    // the a of "ais" would be one.
    m_folder.Write(QStringLiteral("d.fr.po"),
                   PoFile("\"X-Language-Name: french\\n\"\n\"X-Language-Name-Native: Fran\xC3\xA7"
                          "ais\\n\""));
    // Has no name before its code, so the scan leaves it out and four items remain.
    m_folder.Write(QStringLiteral("de.po"), PoFile("\"X-Language-Name: Nameless\\n\""));
    TLanguages languages;
    languages.Scan(Path(), Path() + QStringLiteral("/Flags"));
    QStringList names;
    for (const TLanguageInfo& item : std::as_const(languages.Items)) {
        names.append(TLanguages::DisplayName(item));
    }
    // Sorting by display name ignores letter case, so french comes before German. The display name
    // joins the language name and the native name, and falls back to the code in brackets when the
    // header gives neither.
    EXPECT_EQ(names, (QStringList{QStringLiteral("[xx]"), QStringLiteral("Deutsch (Schweiz)"),
                                  QString::fromUtf8("french - Fran\xC3\xA7"
                                                    "ais"),
                                  QStringLiteral("German")}));
    // The path is filled in although this test creates no flag picture; MenuRows is where a
    // missing one is dropped.
    EXPECT_EQ(languages.Items.at(3).FlagFileName, Path() + QStringLiteral("/Flags/de.png"));
    TLanguageInfo found;
    // Both a.de.po and b.de.po have the code de. The first in sorted order wins, here "Deutsch
    // (Schweiz)" from b.de.po.
    ASSERT_TRUE(languages.FindByCode(QStringLiteral("DE"), found));
    EXPECT_EQ(found.LanguageName, QStringLiteral("Deutsch (Schweiz)"));
    EXPECT_FALSE(languages.FindByCode(QStringLiteral("automatic"), found));
}

// A scan asked for reads the folder on the first ScanIfAsked only: not when asked, and
// not again after the catalogue was read.
TEST_F(LanguagesFolderTest, AScanAskedForIsMadeOnceWhenFirstNeeded) {
    m_folder.Write(QStringLiteral("a.de.po"), PoFile("\"X-Language-Name: German\\n\""));
    TLanguages languages;
    languages.ScanWhenAsked(Path(), Path() + QStringLiteral("/Flags"));
    EXPECT_TRUE(languages.Items.isEmpty());
    languages.ScanIfAsked();
    ASSERT_EQ(languages.Items.size(), 1);
    EXPECT_EQ(languages.Items.first().LanguageName, QStringLiteral("German"));
    // A file added after the scan would show up if the folder were read again.
    m_folder.Write(QStringLiteral("b.fr.po"), PoFile("\"X-Language-Name: French\\n\""));
    languages.ScanIfAsked();
    EXPECT_EQ(languages.Items.size(), 1);

    TLanguages notAsked;
    notAsked.ScanIfAsked();
    EXPECT_TRUE(notAsked.Items.isEmpty());
}

TEST(LanguageMenuRowsTest, EmptyAndFullCatalogues) {
    using Kind = LanguageMenuRow::Kind;
    TLanguages languages;
    languages.LanguageCode = QStringLiteral("AUTOMATIC");
    QStringList captions;
    // The argument decides whether the closing "How to translate?" row is added. With no
    // translations there is no Autodetect row either, so AUTOMATIC leaves nothing checked.
    for (const LanguageMenuRow& row : languages.MenuRows(true)) {
        captions.append(row.Caption + (row.Checked ? QStringLiteral(" *") : QString()));
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Original (English)"), QStringLiteral("-"),
                                     QStringLiteral("How to translate?")}));

    TempFolder flags;
    // Only the German picture is created; fr.png is named below but does not exist.
    flags.Write(QStringLiteral("de.png"), "png");
    languages.Items = {{QStringLiteral("/l/a.de.po"),
                        QStringLiteral("de"),
                        flags.FilePath(QStringLiteral("de.png")),
                        QStringLiteral("DE"),
                        {},
                        {},
                        QStringLiteral("German"),
                        QStringLiteral("Deutsch"),
                        {}},
                       {QStringLiteral("/l/b.fr.po"),
                        QStringLiteral("fr"),
                        flags.FilePath(QStringLiteral("fr.png")),
                        QStringLiteral("FR"),
                        {},
                        {},
                        QStringLiteral("French"),
                        {},
                        {}}};
    const QList<LanguageMenuRow> rows = languages.MenuRows(false);
    // The original, Autodetect, a separator and the two languages make 5 rows.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(1).Caption, QStringLiteral("Autodetect"));
    EXPECT_TRUE(rows.at(1).Checked);
    EXPECT_EQ(rows.at(2).RowKind, Kind::Separator);
    EXPECT_EQ(rows.at(3).Caption, QStringLiteral("German - Deutsch"));
    EXPECT_EQ(rows.at(3).FlagFile, flags.FilePath(QStringLiteral("de.png")));
    EXPECT_EQ(rows.at(4).FlagFile, QString()) << "a missing flag file shows no picture";
    languages.LanguageCode = QStringLiteral("DE");
    // DE matches the item's de, as letter case does not count.
    EXPECT_TRUE(languages.MenuRows(false).at(3).Checked);
    EXPECT_EQ(languages.MenuRows(false).at(3).FlagFile, QString())
        << "a checked entry shows no flag";
}

} // namespace
