// The options after --stdout, --file NAME and --clipboard, as the built program reads
// them: each one's effect on the batch, the usage errors that leave every file alone,
// and settings that no option ever reaches.

#include "CaseTables.h"
#include "ProgramFolder.h"
#include "SettingsFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Passes option lists to the built program and judges them by the passwords printed, the message
// given and the files left behind. Three tables share one fixture: options that shape a batch,
// command lines refused with exit code 2, and the language of such a refusal. Single tests then
// cover what a table row cannot say, such as settings staying unsaved and the wording of the help.
// Files needed by a case are written before the run and read again after it, since an unchanged
// file is part of the expected result.
class CommandOptionsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }

    // Checks that the run succeeded quietly and returns its passwords. The checks are not fatal,
    // because a fatal one needs a function returning void; after a failed run the callers
    // therefore still receive a list, perhaps an empty one. Skipping empty parts drops the piece
    // behind the final line feed.
    QStringList Lines(const ProgramRun& run) const {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QByteArray());
        return QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // No single folder is named here: the tests below use the English word list and the German and
    // French messages without laying any of them out.
    ProgramFolder m_program;
};

struct EffectCase {
    const char* name;
    // The part after --stdout, which the test puts in front.
    QStringList options;
    int lines;
    const char* pattern; // every line matches it
};

// Lets a failing case print its options and pattern in readable form.
void PrintTo(const EffectCase& c, std::ostream* out) {
    PrintCase(out, c.name, "options", c.options, "lines", c.lines, "pattern", c.pattern);
}

class CommandOptionEffectTest : public CommandOptionsTest,
                                public testing::WithParamInterface<EffectCase> {};

TEST_P(CommandOptionEffectTest, ShapesEveryPasswordOfTheBatch) {
    const QStringList lines =
        Lines(m_program.Run(QStringList{QStringLiteral("--stdout")} + GetParam().options));
    // The pattern alone would pass on an empty output, so the count is checked as well.
    EXPECT_EQ(lines.size(), GetParam().lines);
    const QRegularExpression pattern(QString::fromUtf8(GetParam().pattern));
    for (const QString& line : lines) {
        EXPECT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();
    }
}

const QString kEnglish = QStringLiteral("--list=English");

// Values come both as --name=value and as two arguments. UpperOnlyWithDigitsOn shows a later
// --digits undoing --no-digits. In the format {2-*} the braces and hyphen are literal: 2 of the 5
// characters come before the hyphen and the star takes the other 3. The exclusions leave just z,
// as i, l and o are already out. With 23 lower, 24 upper and 8 digits, evenly drawn triples would
// hold all three classes about one time in six, so 300 lines cannot pass by luck.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionEffectTest,
    testing::Values(
        EffectCase{"LengthAndCount",
                   {QStringLiteral("--length=16"), QStringLiteral("--count"), QStringLiteral("3")},
                   3,
                   "^[a-hjkmnp-zA-HJ-NP-Z2-9]{16}$"},
        EffectCase{"ClassesOffAndLookAlikesIn",
                   {QStringLiteral("--no-lower"), QStringLiteral("--no-upper"),
                    QStringLiteral("--no-double-digits"), QStringLiteral("--similar"),
                    QStringLiteral("--length=1000"), QStringLiteral("--count=1")},
                   1,
                   "^(?=.*0)(?=.*1)[0-9]{1000}$"},
        EffectCase{"UpperOnlyWithDigitsOn",
                   {QStringLiteral("--no-lower"), QStringLiteral("--upper"),
                    QStringLiteral("--no-digits"), QStringLiteral("--digits"),
                    QStringLiteral("--double-digits")},
                   5,
                   "^[A-HJ-NP-Z2-9]{10}$"},
        EffectCase{"CustomCharactersAndTheFormat",
                   {QStringLiteral("--no-lower"), QStringLiteral("--no-upper"),
                    QStringLiteral("--no-digits"), QString::fromUtf8("--custom=\xC3\xA9"),
                    QStringLiteral("--length=5"), QStringLiteral("--format"),
                    QStringLiteral("{2-*}")},
                   5,
                   "^\\{\xC3\xA9\xC3\xA9-\xC3\xA9\xC3\xA9\xC3\xA9\\}$"},
        EffectCase{"ExclusionsAcrossClasses",
                   {QStringLiteral("--no-upper"),
                    QStringLiteral("--exclude=abcdefghjkmnpqrstuvwxy"), QStringLiteral("--exclude"),
                    QStringLiteral("abcdefghjkmnpqrstuvwxy23456789")},
                   5,
                   "^z{10}$"},
        EffectCase{"EveryClassInEveryPassword",
                   {QStringLiteral("--every-class"), QStringLiteral("--length=3"),
                    QStringLiteral("--count=300")},
                   300,
                   "^(?=.*[a-z])(?=.*[A-Z])(?=.*[2-9])[a-hjkmnp-zA-HJ-NP-Z2-9]{3}$"},
        EffectCase{"WordsFromAListInUpperCase",
                   {QStringLiteral("--words=3"), kEnglish, QStringLiteral("--delimiter=+"),
                    QStringLiteral("--case=upper"), QStringLiteral("--count=2")},
                   2,
                   "^[A-Z-]+\\+[A-Z-]+\\+[A-Z-]+$"},
        EffectCase{"CapitalizedWordsWithADigitAndASymbol",
                   {kEnglish, QStringLiteral("--words"), QStringLiteral("2"),
                    QStringLiteral("--delimiter"), QStringLiteral(" "),
                    QStringLiteral("--case=capitalize"), QStringLiteral("--digit-symbol")},
                   5,
                   "^\\S*[A-Z][a-z-]+\\S* \\S*[A-Z][a-z-]+\\S*$"}),
    CaseName);

// Runs the same phrase options without and with --digit-symbol. A digit must be missing from all
// lines of the first run and present in all lines of the second, which holds because the list's
// own words have no digits.
TEST_F(CommandOptionsTest, TheDigitAndTheSymbolComeOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        // One word per phrase and 50 phrases give 50 separate chances for a stray or a missing
        // digit in each run.
        QStringList options{QStringLiteral("--stdout"), kEnglish, QStringLiteral("--words=1"),
                            QStringLiteral("--count=50")};
        if (asked) {
            options.append(QStringLiteral("--digit-symbol"));
        }
        for (const QString& line : Lines(m_program.Run(options))) {
            EXPECT_EQ(line.contains(QRegularExpression(QStringLiteral("[0-9]"))), asked)
                << line.toStdString();
        }
    }
}

struct UsageCase {
    const char* name;
    // The whole command line, unlike the options of EffectCase, because some cases are about the
    // command itself.
    QStringList parameters;
    // Without the program's name in front and the line feed behind; the test adds both.
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "message", c.message);
}

class CommandOptionUsageTest : public CommandOptionsTest,
                               public testing::WithParamInterface<UsageCase> {};

// Exit 2 with the reason, and nothing written: no output, no file, no settings.
TEST_P(CommandOptionUsageTest, StopsTheRunBeforeAnythingIsWritten) {
    // Gives the --file cases something to lose: the same name is their target.
    m_program.Folder().Write(QStringLiteral("out.txt"), "old passwords");
    const ProgramRun run = m_program.Run(GetParam().parameters);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, QByteArray("brindle: ") + GetParam().message + '\n');
    EXPECT_EQ(m_program.Folder().Read(QStringLiteral("out.txt")), QByteArray("old passwords"));
    // A run that gets through writes its settings back, so a missing Settings.ini shows that the
    // refusal came before that step.
    EXPECT_FALSE(QFile::exists(m_program.FilePath(QStringLiteral("Settings.ini"))));
}

// Shared by the tables below; the name is relative and means the file in the program's folder.
const QString kToFile = QStringLiteral("--file");
const QString kOut = QStringLiteral("out.txt");

// The numbers sit one step outside their ranges: 0 below 1 to 1000, and 3601 above 0 to 3600.
// "Upper" fails because the case names are compared exactly. In BothKinds the message opens with
// the character option although --words was typed first. The last case expects the complaint about
// the value, not the one about a missing display, so the options are checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionUsageTest,
    testing::Values(
        UsageCase{"Misspelt",
                  {kToFile, kOut, QStringLiteral("--lenght"), QStringLiteral("20")},
                  "unknown option --lenght; --help lists the options."},
        UsageCase{"OutsideTheLimits",
                  {kToFile, kOut, QStringLiteral("--count=0")},
                  "--count takes a whole number from 1 to 1000, not \"0\"."},
        UsageCase{"NotACase",
                  {QStringLiteral("--stdout"), QStringLiteral("--case"), QStringLiteral("Upper")},
                  "--case takes one of original, lower, upper, capitalize or random, not "
                  "\"Upper\"."},
        UsageCase{"BothKinds",
                  {kToFile, kOut, QStringLiteral("--words=4"), QStringLiteral("--no-digits")},
                  "--no-digits asks for character passwords and --words for pass phrases: give "
                  "options of one kind."},
        UsageCase{"ClearingAFile",
                  {kToFile, kOut, QStringLiteral("--clear-after=5")},
                  "--clear-after applies to --clipboard only."},
        UsageCase{"ClipboardChecksItsOptionsBeforeTheDisplay",
                  {QStringLiteral("--clipboard"), QStringLiteral("--clear-after=3601")},
                  "--clear-after takes a whole number from 0 to 3600, not \"3601\"."}),
    CaseName);

struct LanguageCase {
    const char* name;
    QStringList parameters;
    // Variables set for this run; an empty map leaves the language to the command line or the
    // saved settings.
    QMap<QString, QString> environment;
    const char* languageSaved; // LanguageCode in Settings.ini, or null for no file
    const char* message;
};

// Environment and saved language are left out of the printout; the case name tells which source of
// the language is meant.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "message", c.message);
}

class UsageLanguageTest : public CommandOptionsTest,
                          public testing::WithParamInterface<LanguageCase> {};

// The refusal is said in the language the run would have used, chosen as for any run,
// and the settings it was read from stay as they were.
TEST_P(UsageLanguageTest, RefusesInTheLanguageOfTheRun) {
    // Kept outside the block because the bytes written before the run are compared again after it.
    QByteArray saved;
    if (GetParam().languageSaved != nullptr) {
        saved = DefaultSettingsFile();
        // The default file has an empty LanguageCode. Matching up to the line end fills in that
        // value and leaves the rest as it was, giving for example LanguageCode=fr.
        saved.replace("LanguageCode=\r\n",
                      QByteArray("LanguageCode=") + GetParam().languageSaved + "\r\n");
        m_program.Folder().Write(QStringLiteral("Settings.ini"), saved);
    }
    const ProgramRun run = m_program.Run(GetParam().parameters, GetParam().environment);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, QByteArray("brindle: ") + GetParam().message + '\n');
    if (GetParam().languageSaved != nullptr) {
        // Compared byte for byte: even a refusal that needed the file to pick its language must
        // not alter it.
        EXPECT_EQ(m_program.Folder().Read(QStringLiteral("Settings.ini")), saved);
    } else {
        // Without a saved file the refused run must not create one either.
        EXPECT_FALSE(QFile::exists(m_program.FilePath(QStringLiteral("Settings.ini"))));
    }
}

// The language comes from --LANG, from LANG or from the saved code, one source per case. In the
// first case --LANG stands behind the faulty option and still counts, so the search for it does
// not end at the first error. In the fourth the same argument does two things: it is refused as a
// file name and it sets the language of that refusal. The last case pins the English wording when
// LANG names English.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageLanguageTest,
    testing::Values(
        LanguageCase{"UnknownOptionWithTheLanguageOption",
                     {QStringLiteral("--stdout"), QStringLiteral("--lenght"), QStringLiteral("20"),
                      QStringLiteral("--LANG=de")},
                     {},
                     nullptr,
                     "unbekannte Option --lenght; --help listet die Optionen auf."},
        LanguageCase{"MissingValueInTheEnvironmentsLanguage",
                     {QStringLiteral("--stdout"), QStringLiteral("--length")},
                     {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}},
                     nullptr,
                     "--length braucht einen Wert: eine ganze Zahl von 1 bis 1000."},
        LanguageCase{"ClearingAFileInTheSavedLanguage",
                     {kToFile, kOut, QStringLiteral("--clear-after=5")},
                     {},
                     "fr",
                     "--clear-after ne s'applique qu'\xC3\xA0 --clipboard."},
        LanguageCase{"TheLanguageOptionWhereTheFileNameShouldBe",
                     {kToFile, QStringLiteral("--LANG=de")},
                     {},
                     nullptr,
                     "--file braucht den Namen der zu schreibenden Datei, nicht die Option "
                     "\xE2\x80\x9E--LANG=de\xE2\x80\x9C; eine Datei dieses Namens wird als "
                     "./--LANG=de geschrieben."},
        LanguageCase{"NoFileNameFoundAfterStartUp",
                     {kToFile},
                     {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}},
                     nullptr,
                     "--file braucht den Namen der zu schreibenden Datei."},
        LanguageCase{
            "EnglishStaysAsItWas",
            {QStringLiteral("--stdout"), QStringLiteral("--words=3"), QStringLiteral("--lower")},
            {{QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")}},
            nullptr,
            "--lower asks for character passwords and --words for pass phrases: give "
            "options of one kind."}),
    CaseName);

TEST_F(CommandOptionsTest, OptionsAreNeverSaved) {
    // A saved length of 12 differs from both the default 10 and the option's 20, so the final
    // comparison can tell a kept value from a reset or an overwritten one.
    QByteArray saved = DefaultSettingsFile();
    saved.replace("PasswordLength=10", "PasswordLength=12");
    m_program.Folder().Write(QStringLiteral("Settings.ini"), saved);
    const QStringList lines =
        Lines(m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--length=20"),
                             QStringLiteral("--no-upper"), QStringLiteral("--every-class"),
                             QStringLiteral("--exclude=x"), QStringLiteral("--LANG=de")}));
    ASSERT_EQ(lines.size(), 5);
    // Proves that the option took effect in this run; otherwise unchanged settings would say
    // nothing.
    EXPECT_EQ(lines.at(0).size(), 20);
    // A successful run writes its settings back, so this compares what was written: the stored
    // values, with no trace of the length, the classes, the exclusion or the language given as
    // options.
    EXPECT_EQ(m_program.Folder().Read(QStringLiteral("Settings.ini")), saved);
}

// The command line is valid on its own, so the exit code is 1 and not 2. Lower case, upper case
// and digits are on by default, which makes three classes, and a length of 2 has no room for one
// of each.
TEST_F(CommandOptionsTest, RefusedEveryClassRequestExitsWithTheReason) {
    m_program.Folder().Write(QStringLiteral("out.txt"), "old passwords");
    const ProgramRun run = m_program.Run(
        {kToFile, kOut, QStringLiteral("--every-class"), QStringLiteral("--length=2")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Passwords need at least 3 drawn characters to hold "
                                  "every selected kind of character, but have 2.\n"));
    // The refusal has to come before the target is opened for writing, or the old text would be
    // lost.
    EXPECT_EQ(m_program.Folder().Read(QStringLiteral("out.txt")), QByteArray("old passwords"));
}

TEST_F(CommandOptionsTest, HelpListsEveryOptionInTheLanguageChosen) {
    const ProgramRun english = m_program.Run({QStringLiteral("--help")});
    EXPECT_EQ(english.exitCode, 0);
    for (const char* option :
         {"--length=N", "--count=N", "--lower, --no-lower", "--upper, --no-upper",
          "--digits, --no-digits", "--double-digits, --no-double-digits", "--similar, --no-similar",
          "--custom=CHARS", "--exclude=CHARS", "--format=PATTERN",
          "--every-class, --no-every-class", "--words=N", "--list=NAME", "--delimiter=TEXT",
          "--case=original|lower|upper|capitalize|random", "--digit-symbol, --no-digit-symbol",
          "--clear-after=N"}) {
        // The line feed in front and the " - " behind tie the match to an entry of its own, so an
        // option merely mentioned in another entry's description does not count.
        EXPECT_TRUE(english.out.contains(QByteArray("\n") + option + " - ")) << option;
    }
    // --LANG follows --help here, so the language has to be settled before the help is printed.
    const ProgramRun german =
        m_program.Run({QStringLiteral("--help"), QStringLiteral("--LANG=de")});
    // One unbroken passage is compared, so the order of these entries and their wording are fixed:
    // an option added between them must be added here too. The literal is split after \xB6 because
    // the next letter, f, is a hexadecimal digit and would be read as part of the escape.
    EXPECT_TRUE(german.out.contains("\n\nOptionen nach --stdout, --file <Dateiname> oder "
                                    "--clipboard, nur f\xC3\xBCr diesen Aufruf (sie werden nie "
                                    "gespeichert):\n--profile=NAME - vom gespeicherten Profil NAME "
                                    "statt von den gespeicherten Einstellungen ausgehen; "
                                    "sp\xC3\xA4tere Optionen gelten weiter.\n--target-bits=N - "
                                    "die k\xC3\xBCrzeste L\xC3\xA4nge oder die wenigsten "
                                    "W\xC3\xB6rter, deren St\xC3\xA4rke N Bit erreicht, 1 bis "
                                    "65536.\n--count=N - Passw\xC3\xB6rter pro Durchgang, 1 "
                                    "bis 1000.\n--site=NAME - Passw\xC3\xB6rter, die die "
                                    "ver\xC3\xB6"
                                    "ffentlichten Regeln der Website NAME "
                                    "erf\xC3\xBCllen, einer Domain oder Adresse wie "
                                    "https://login.example.com/; eine nicht verzeichnete "
                                    "Website braucht keine (nicht mit --rules).\n--length=N - "
                                    "Zeichen pro Passwort, 1 bis 1000.\n"))
        << german.out.toStdString();
}

} // namespace
