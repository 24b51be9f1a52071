#include "command/uConfig.h"

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "ParameterFields.h"
#include "command/CommandOptions.h"
#include "command/ExitStatus.h"
#include "generator/TPwdGenCase.h"
#include "i18n/ResourceStrings.h"
#include "i18n/uTranslationKit.h"
#include "storage/StorageLocations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

void PrintTo(const CommandOption& option, std::ostream* out) {
    *out << "--" << option.Name.toStdString() << '=' << option.Value.toStdString();
}

namespace {

TEST(GetCommandLineHelpTest, FourLinesWithTheSwitchesFilledIn) {
    EXPECT_EQ(GetCommandLineHelp(),
              QStringLiteral("Command line parameters:\r\n"
                             "\r\n"
                             "--file <filename> - generate passwords and store them in the "
                             "specified file.\r\n"
                             "--clipboard - generate passwords and copy them into the clipboard."));
}

// A line of a command or an option splits at its first " - "; any other line stays
// whole, even one that holds " - " after an option's name.
TEST(HelpRowsTest, SplitsCommandsAndOptionsFromTheirDescriptions) {
    EXPECT_EQ(HelpRowsOf(QStringLiteral("Title:\r\n\r\n--a <x> - does a - and more.\r\n"
                                        "--b, --no-b - b.\r\nA note on --a - here.")),
              (QList<HelpRow>{{QString(), QStringLiteral("Title:")},
                              {QString(), QString()},
                              {QStringLiteral("--a <x>"), QStringLiteral("does a - and more.")},
                              {QStringLiteral("--b, --no-b"), QStringLiteral("b.")},
                              {QString(), QStringLiteral("A note on --a - here.")}}));
    const QList<HelpRow> rows = HelpRowsOf(HelpOfAllCommands());
    EXPECT_EQ(rows.value(2), (HelpRow{QStringLiteral("--file <filename>"),
                                      QStringLiteral("generate passwords and store them in the "
                                                     "specified file.")}));
    EXPECT_EQ(std::count_if(rows.cbegin(), rows.cend(),
                            [](const HelpRow& row) { return !row.Usage.isEmpty(); }),
              HelpOfAllCommands().count(QStringLiteral("\r\n--")));
}

TEST(GetCommandLineHelpTest, ReadsTranslatedTexts) {
    SetResourceTranslation(QStringLiteral("uconfig.scommandlineparameters"),
                           QStringLiteral("Kommandozeilenparameter:"));
    EXPECT_TRUE(
        GetCommandLineHelp().startsWith(QStringLiteral("Kommandozeilenparameter:\r\n\r\n")));
    ClearResourceTranslations();
}

TEST(GetCommandLineUsageTest, AddsTheExtraCommandsAndTheOptionsAfterTheHelp) {
    EXPECT_EQ(HelpOfAllCommands(),
              GetCommandLineHelp() +
                  QStringLiteral(
                      "\r\n--stdout - generate passwords and write them to standard "
                      "output, one per line.\r\n--qr - generate one password and print it as a "
                      "QR code for a phone to scan, without its text.\r\n"
                      "--strength - print the strength of one "
                      "password in bits, for the saved parameters and the options; "
                      "nothing is generated.\r\n--profiles - list the saved profiles, "
                      "one name per line.\r\n--sites - list the sites whose "
                      "published rules are known, one domain per line.\r\n"
                      "--help - show this help.\r\n"
                      "--version - show the version.\r\n\r\n") +
                  CommandOptionsHelp());
}

TEST(GetCommandLineUsageTest, ListsEveryOptionWithItsLimits) {
    EXPECT_EQ(
        CommandOptionsHelp(),
        QStringLiteral(
            "Options after --stdout, --file <filename> or --clipboard, for this run only (they "
            "are never saved):\r\n"
            "--profile=NAME - start from the saved profile NAME instead of the saved parameters; "
            "later options still apply.\r\n"
            "--target-bits=N - the shortest length, or fewest words, whose strength reaches N "
            "bits, 1 to 65536.\r\n"
            "--count=N - passwords in the batch, 1 to 1000.\r\n"
            "--site=NAME - passwords that meet the published rules of the site NAME, a domain "
            "or an address such as https://login.example.com/; a site not listed needs none "
            "(not with --rules).\r\n"
            "--length=N - characters per password, 1 to 1000.\r\n"
            "--lower, --no-lower - use lower-case letters, or not.\r\n"
            "--upper, --no-upper - use upper-case letters, or not.\r\n"
            "--digits, --no-digits - use digits, or not.\r\n"
            "--double-digits, --no-double-digits - make digits twice as likely, or not.\r\n"
            "--similar, --no-similar - allow the look-alike characters 1, i, I, l, 0, o and O, "
            "or leave them out.\r\n"
            "--custom=CHARS - add these characters to the set (empty: none).\r\n"
            "--format=PATTERN - lay each password out in this pattern, such as 4-*-4 (empty: no "
            "pattern).\r\n"
            "--every-class, --no-every-class - put every selected kind of character in each "
            "password at least once, or not.\r\n"
            "--exclude=CHARS - remove these characters from the set, whatever kind they are "
            "(empty: none).\r\n"
            "--rules=RULES - passwords that meet a site's rules in the passwordrules form, such "
            "as \"minlength: 12; required: digit; max-consecutive: 2\" (empty: none).\r\n"
            "--at-least=N - put at least N characters of every selected kind in each password, "
            "1 to 8; this switches --every-class on.\r\n"
            "--words=N - pass phrases of N words, 1 to 100.\r\n"
            "--delimiter=TEXT - the text between the words.\r\n"
            "--list=NAME - the word list: a name from the Words folder, or a file.\r\n"
            "--case=original|lower|upper|capitalize|random - the case of the words.\r\n"
            "--digit-symbol, --no-digit-symbol - add a random digit and a random symbol to each "
            "pass phrase, or not.\r\n"
            "--clear-after=N - with --clipboard: clear the clipboard after N seconds if it still "
            "holds the passwords, 0 to 3600 (0: never).\r\n"
            "A value may also follow its option as the next parameter, as in --length 20. "
            "Options of the Characters tab ask for character passwords, options of the Words "
            "tab for pass phrases."));
}

struct ParseCase {
    const char* name;
    QStringList parameters;
    Command expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "kind", static_cast<int>(c.expected.Kind),
              "fileName", c.expected.FileName, "options", c.expected.Options);
}

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, ExaminesTheFirstParameterOnly) {
    EXPECT_EQ(ParseCommandLine(GetParam().parameters), GetParam().expected);
}

const QString kFile = QStringLiteral("--file");

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    testing::Values(
        ParseCase{"None", {}, {}},
        ParseCase{"File",
                  {kFile, QStringLiteral("out.txt")},
                  {CommandKind::File, QStringLiteral("out.txt")}},
        ParseCase{"FileReadsOptionsAfterTheName",
                  {kFile, QStringLiteral("a"), QStringLiteral("--length=5"),
                   QStringLiteral("--no-lower")},
                  {CommandKind::File,
                   QStringLiteral("a"),
                   {{QStringLiteral("length"), QStringLiteral("5")},
                    {QStringLiteral("no-lower"), QString()}}}},
        ParseCase{"FileWithoutName", {kFile}, {CommandKind::File, std::nullopt}},
        ParseCase{"FileNameNonAscii",
                  {kFile, QString::fromUtf8("p\xC3\xA4sse.txt")},
                  {CommandKind::File, QString::fromUtf8("p\xC3\xA4sse.txt")}},
        ParseCase{"Clipboard", {QStringLiteral("--clipboard")}, {CommandKind::Clipboard, {}}},
        ParseCase{
            "ClipboardClearsWhenAsked",
            {QStringLiteral("--clipboard"), QStringLiteral("--clear-after"), QStringLiteral("3")},
            {CommandKind::Clipboard, {}, {{QStringLiteral("clear-after"), QStringLiteral("3")}}}},
        ParseCase{"Stdout", {QStringLiteral("--stdout")}, {CommandKind::Stdout, {}}},
        ParseCase{"ValuesAsTheNextParameterEvenWhenEmptyOrDashed",
                  {QStringLiteral("--stdout"), QStringLiteral("--custom"), QString(),
                   QStringLiteral("--exclude"), QStringLiteral("--x"),
                   QStringLiteral("--format=a=b")},
                  {CommandKind::Stdout,
                   {},
                   {{QStringLiteral("custom"), QString()},
                    {QStringLiteral("exclude"), QStringLiteral("--x")},
                    {QStringLiteral("format"), QStringLiteral("a=b")}}}},
        ParseCase{"LanguageOptionIsPassedOverAnywhere",
                  {QStringLiteral("--stdout"), QStringLiteral("--lang"), QStringLiteral("de"),
                   QStringLiteral("--words=3"), QStringLiteral("--LANG=fr"),
                   QStringLiteral("--case"), QStringLiteral("upper")},
                  {CommandKind::Stdout,
                   {},
                   {{QStringLiteral("words"), QStringLiteral("3")},
                    {QStringLiteral("case"), QStringLiteral("upper")}}}},
        ParseCase{"HelpIgnoresLaterParameters",
                  {QStringLiteral("--help"), QStringLiteral("--lenght")},
                  {CommandKind::Help, {}}},
        ParseCase{"Help", {QStringLiteral("--help")}, {CommandKind::Help, {}}},
        ParseCase{"Version", {QStringLiteral("--version")}, {CommandKind::Version, {}}},
        ParseCase{"UpperCaseIsNoCommand", {QStringLiteral("--FILE"), QStringLiteral("x")}, {}},
        ParseCase{"SingleDashIsNoCommand", {QStringLiteral("-file"), QStringLiteral("x")}, {}},
        ParseCase{"LanguageOptionFirstIsNoCommand",
                  {QStringLiteral("--LANG=de"), kFile, QStringLiteral("x")},
                  {}}),
    CaseName);

struct UsageCase {
    const char* name;
    QStringList parameters;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "message", c.message);
}

class CommandOptionsUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandOptionsUsageTest, IsRefusedNamingTheOptionAndItsLimits) {
    try {
        const Command command = ParseCommandLine(GetParam().parameters);
        ADD_FAILURE() << "accepted as " << testing::PrintToString(command.Options);
    } catch (const UsageError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

const QString kStdout = QStringLiteral("--stdout");

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionsUsageTest,
    testing::Values(
        UsageCase{"Misspelt",
                  {kStdout, QStringLiteral("--lenght"), QStringLiteral("20")},
                  "unknown option --lenght; --help lists the options."},
        UsageCase{"StrayParameter",
                  {kFile, QStringLiteral("out.txt"), QStringLiteral("more.txt")},
                  "unexpected parameter \"more.txt\"; options begin with --, and --help lists "
                  "them."},
        UsageCase{"LengthAboveTheLimit",
                  {kStdout, QStringLiteral("--length=1001")},
                  "--length takes a whole number from 1 to 1000, not \"1001\"."},
        UsageCase{"AtLeastAboveTheLimit",
                  {kStdout, QStringLiteral("--at-least=9")},
                  "--at-least takes a whole number from 1 to 8, not \"9\"."},
        UsageCase{"AtLeastZero",
                  {kStdout, QStringLiteral("--at-least"), QStringLiteral("0")},
                  "--at-least takes a whole number from 1 to 8, not \"0\"."},
        UsageCase{"AtLeastWithoutValue",
                  {kStdout, QStringLiteral("--at-least")},
                  "--at-least needs a value: a whole number from 1 to 8."},
        UsageCase{"AtLeastHasNoNegation",
                  {kStdout, QStringLiteral("--no-at-least")},
                  "unknown option --no-at-least; --help lists the options."},
        UsageCase{"AtLeastIsForCharacters",
                  {kStdout, QStringLiteral("--at-least=2"), QStringLiteral("--words=4")},
                  "--at-least asks for character passwords and --words for pass phrases: give "
                  "options of one kind."},
        UsageCase{"LengthZero",
                  {kStdout, QStringLiteral("--length"), QStringLiteral("0")},
                  "--length takes a whole number from 1 to 1000, not \"0\"."},
        UsageCase{"CountWithASign",
                  {kStdout, QStringLiteral("--count=+5")},
                  "--count takes a whole number from 1 to 1000, not \"+5\"."},
        UsageCase{"WordsNotANumber",
                  {kStdout, QStringLiteral("--words=five")},
                  "--words takes a whole number from 1 to 100, not \"five\"."},
        UsageCase{"HugeNumber",
                  {kStdout, QStringLiteral("--words=99999999999999999999")},
                  "--words takes a whole number from 1 to 100, not \"99999999999999999999\"."},
        UsageCase{"MissingValue",
                  {kStdout, QStringLiteral("--length")},
                  "--length needs a value: a whole number from 1 to 1000."},
        UsageCase{"MissingText",
                  {kStdout, QStringLiteral("--custom")},
                  "--custom needs a value: a text, which may be empty."},
        UsageCase{"UnknownCase",
                  {kStdout, QStringLiteral("--case=title")},
                  "--case takes one of original, lower, upper, capitalize or random, not "
                  "\"title\"."},
        UsageCase{"SwitchWithAValue",
                  {kStdout, QStringLiteral("--no-digits=1")},
                  "--no-digits takes no value."},
        UsageCase{"NegatedTextOption",
                  {kStdout, QStringLiteral("--no-custom")},
                  "unknown option --no-custom; --help lists the options."},
        UsageCase{"BothKinds",
                  {kStdout, QStringLiteral("--count=2"), QStringLiteral("--lower"),
                   QStringLiteral("--words=4")},
                  "--lower asks for character passwords and --words for pass phrases: give "
                  "options of one kind."},
        UsageCase{"ClearingWithoutTheClipboard",
                  {kFile, QStringLiteral("out.txt"), QStringLiteral("--clear-after=5")},
                  "--clear-after applies to --clipboard only."},
        UsageCase{"ClearingBeyondTheLimit",
                  {QStringLiteral("--clipboard"), QStringLiteral("--clear-after=3601")},
                  "--clear-after takes a whole number from 0 to 3600, not \"3601\"."},
        UsageCase{"AnOptionWhereTheFileNameShouldBe",
                  {kFile, QStringLiteral("--count=2")},
                  "--file needs the name of the file to write, not the option \"--count=2\"; a "
                  "file of that name is written as ./--count=2."},
        UsageCase{"AnOptionWhereTheLanguageShouldBe",
                  {kStdout, QStringLiteral("--lang"), QStringLiteral("--length=5")},
                  "--lang needs a language code, not \"--length=5\"."},
        UsageCase{"NoLanguageAtTheEnd",
                  {kStdout, QStringLiteral("--LANG")},
                  "--LANG needs a language code, not \"\"."},
        UsageCase{"CharactersThatAreNotUtf8",
                  {kStdout, QStringLiteral("--custom=") + QChar(0xDCE9)},
                  "--custom takes text in UTF-8, and its value holds bytes that are not."},
        UsageCase{"ADelimiterThatIsNotUtf8",
                  {kStdout, QStringLiteral("--delimiter=") + QChar(0xDCFF)},
                  "--delimiter takes text in UTF-8, and its value holds bytes that are not."},
        UsageCase{"ALineBreakAmongTheCharacters",
                  {kStdout, QStringLiteral("--custom=a\nb")},
                  "--custom cannot hold a line break or another control character: each "
                  "password is one line of printable characters."},
        UsageCase{"ANextLineInTheFormat",
                  {kStdout, QStringLiteral("--format=4") + QChar(0x85) + QStringLiteral("4")},
                  "--format cannot hold a line break or another control character: each "
                  "password is one line of printable characters."},
        UsageCase{"ALineSeparatorAsDelimiter",
                  {kStdout, QStringLiteral("--delimiter=") + QChar(0x2028)},
                  "--delimiter cannot hold a line break or another control character: each "
                  "password is one line of printable characters."},
        UsageCase{"ATabInTheRules",
                  {kStdout, QStringLiteral("--rules=required:\tdigit")},
                  "--rules cannot hold a line break or another control character: each "
                  "password is one line of printable characters."}),
    CaseName);

// The refusals are resource strings: in German, each reads as German, with the
// options' names, the values and the limits filled in where they belong.
class GermanUsageTest : public testing::TestWithParam<UsageCase> {
protected:
    void SetUp() override {
        ApplyTranslationFile(QStringLiteral(BRINDLE_SOURCE_DIR "/data/Languages/Brindle.de.po"));
    }
    void TearDown() override { ResetTranslation(); }
};

TEST_P(GermanUsageTest, IsRefusedInGerman) {
    try {
        const Command command = ParseCommandLine(GetParam().parameters);
        ADD_FAILURE() << "accepted as " << testing::PrintToString(command.Options);
    } catch (const UsageError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GermanUsageTest,
    testing::Values(
        UsageCase{"Misspelt",
                  {kStdout, QStringLiteral("--lenght"), QStringLiteral("20")},
                  "unbekannte Option --lenght; --help listet die Optionen auf."},
        UsageCase{"StrayParameter",
                  {kFile, QStringLiteral("out.txt"), QStringLiteral("more.txt")},
                  "unerwarteter Parameter \xE2\x80\x9Emore.txt\xE2\x80\x9C; Optionen beginnen "
                  "mit --, und --help listet sie auf."},
        UsageCase{"LengthAboveTheLimit",
                  {kStdout, QStringLiteral("--length=1001")},
                  "--length erwartet eine ganze Zahl von 1 bis 1000, nicht "
                  "\xE2\x80\x9E"
                  "1001\xE2\x80\x9C."},
        UsageCase{"MissingValue",
                  {kStdout, QStringLiteral("--length")},
                  "--length braucht einen Wert: eine ganze Zahl von 1 bis 1000."},
        UsageCase{"MissingText",
                  {kStdout, QStringLiteral("--custom")},
                  "--custom braucht einen Wert: einen Text, der leer sein darf."},
        UsageCase{"UnknownCase",
                  {kStdout, QStringLiteral("--case=title")},
                  "--case erwartet einen der Werte original, lower, upper, capitalize oder "
                  "random, nicht \xE2\x80\x9Etitle\xE2\x80\x9C."},
        UsageCase{"SwitchWithAValue",
                  {kStdout, QStringLiteral("--no-digits=1")},
                  "--no-digits nimmt keinen Wert an."},
        UsageCase{"BothKinds",
                  {kStdout, QStringLiteral("--lower"), QStringLiteral("--words=4")},
                  "--lower verlangt Zeichenpassw\xC3\xB6rter und --words Passphrasen: Geben Sie "
                  "nur Optionen einer Art an."},
        UsageCase{"ClearingWithoutTheClipboard",
                  {kFile, QStringLiteral("out.txt"), QStringLiteral("--clear-after=5")},
                  "--clear-after gilt nur f\xC3\xBCr --clipboard."},
        UsageCase{"AnOptionWhereTheFileNameShouldBe",
                  {kFile, QStringLiteral("--count=2")},
                  "--file braucht den Namen der zu schreibenden Datei, nicht die Option "
                  "\xE2\x80\x9E--count=2\xE2\x80\x9C; eine Datei dieses Namens wird als "
                  "./--count=2 geschrieben."},
        UsageCase{"NoLanguageAtTheEnd",
                  {kStdout, QStringLiteral("--LANG")},
                  "--LANG braucht einen Sprachcode, nicht \xE2\x80\x9E\xE2\x80\x9C."},
        UsageCase{"CharactersThatAreNotUtf8",
                  {kStdout, QStringLiteral("--custom=") + QChar(0xDCE9)},
                  "--custom erwartet Text in UTF-8, doch sein Wert enth\xC3\xA4lt Bytes, die "
                  "kein g\xC3\xBCltiges UTF-8 sind."},
        UsageCase{"ALineBreakAmongTheCharacters",
                  {kStdout, QStringLiteral("--custom=a\nb")},
                  "--custom darf keinen Zeilenumbruch und kein anderes Steuerzeichen enthalten: "
                  "Jedes Passwort ist eine Zeile aus druckbaren Zeichen."},
        // A value that looks like a placeholder is the user's text, never filled in.
        UsageCase{"AValueThatLooksLikeAPlaceholder",
                  {kStdout, QStringLiteral("--words=%s")},
                  "--words erwartet eine ganze Zahl von 1 bis 100, nicht "
                  "\xE2\x80\x9E%s\xE2\x80\x9C."}),
    CaseName);

// A word list is a file, whose name may be any bytes.
TEST(CommandOptionsParseTest, AListNamedByBytesThatAreNotUtf8IsTakenAsItIs) {
    const QString name = QStringLiteral("/tmp/") + QChar(0xDCE9) + QStringLiteral(".wordlist");
    EXPECT_EQ(ParseCommandLine({kStdout, QStringLiteral("--list=") + name}).Options,
              (QList<CommandOption>{{QStringLiteral("list"), name}}));
}

struct TextCapCase {
    const char* name; // the option
    qsizetype cap;
};

void PrintTo(const TextCapCase& c, std::ostream* out) {
    PrintCase(out, c.name, "cap", c.cap);
}

class TextOptionCapTest : public testing::TestWithParam<TextCapCase> {};

// The same cap as the settings and the window's field: a value at the cap is taken,
// one character more is a usage error naming the option.
TEST_P(TextOptionCapTest, TakesTheCapAndRefusesMore) {
    const QString option = QStringLiteral("--") + QLatin1String(GetParam().name);
    const QString atCap(GetParam().cap, QLatin1Char('a'));
    EXPECT_EQ(ParseCommandLine({kStdout, option + QLatin1Char('=') + atCap}).Options,
              (QList<CommandOption>{{QLatin1String(GetParam().name), atCap}}));
    try {
        ParseCommandLine({kStdout, option, atCap + QLatin1Char('a')});
        ADD_FAILURE() << "a value beyond the cap was taken";
    } catch (const UsageError& error) {
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("%1 takes at most %2 characters.").arg(option).arg(GetParam().cap));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextOptionCapTest,
                         testing::Values(TextCapCase{"custom", 4096}, TextCapCase{"format", 4096},
                                         TextCapCase{"exclude", 4096}, TextCapCase{"rules", 4096},
                                         TextCapCase{"list", 4096}, TextCapCase{"delimiter", 64}),
                         CaseName);

struct ApplyCase {
    const char* name;
    QStringList options;
    void (*expect)(PasswordParameters&); // the saved parameters as the options leave them
};

void PrintTo(const ApplyCase& c, std::ostream* out) {
    PrintCase(out, c.name, "options", c.options);
}

class CommandOptionsApplyTest : public testing::TestWithParam<ApplyCase> {};

// Parameters the options can all change; words, as a saved run might be.
PasswordParameters Saved() {
    PasswordParameters p;
    p.GeneratorType = gtWords;
    p.PasswordLength = 10;
    p.NumberOfPasswords = 5;
    p.UseLowerLetters = p.UseUpperLetters = p.UseDigits = true;
    p.DoubleDigitProbability = p.NoSimilarChars = true;
    p.CustomChars = QStringLiteral("#");
    p.UseCustomChars = true;
    p.CustomFormat = QStringLiteral("4-*");
    p.NumberOfWords = 5;
    p.WordDelimiter = QStringLiteral("-");
    p.WordListName = QStringLiteral("English");
    return p;
}

TEST_P(CommandOptionsApplyTest, ChangesItsParametersAndNothingElse) {
    PasswordParameters expected = Saved();
    GetParam().expect(expected);
    const PasswordParameters applied = WithCommandOptions(
        Saved(), ParseCommandLine(QStringList{kStdout} + GetParam().options).Options);
    EXPECT_EQ(ParameterFields(applied), ParameterFields(expected));
}

using P = PasswordParameters;

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionsApplyTest,
    testing::Values(ApplyCase{"None", {}, [](P&) {}},
                    ApplyCase{"LengthAsksForCharacters",
                              {QStringLiteral("--length=20")},
                              [](P& p) {
                                  p.PasswordLength = 20;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"CountKeepsTheKind",
                              {QStringLiteral("--count"), QStringLiteral("1000")},
                              [](P& p) { p.NumberOfPasswords = 1000; }},
                    ApplyCase{"SwitchesOffAndOn",
                              {QStringLiteral("--no-lower"), QStringLiteral("--no-upper"),
                               QStringLiteral("--no-digits"), QStringLiteral("--no-double-digits"),
                               QStringLiteral("--similar"), QStringLiteral("--every-class")},
                              [](P& p) {
                                  p.UseLowerLetters = p.UseUpperLetters = p.UseDigits = false;
                                  p.DoubleDigitProbability = p.NoSimilarChars = false;
                                  p.UseEveryClass = true;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"AtLeastSwitchesEveryClassOn",
                              {QStringLiteral("--no-every-class"), QStringLiteral("--at-least=3")},
                              [](P& p) {
                                  p.EveryClassCount = 3;
                                  p.UseEveryClass = true;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"NoEveryClassAfterAtLeastKeepsTheCount",
                              {QStringLiteral("--at-least=2"), QStringLiteral("--no-every-class")},
                              [](P& p) {
                                  p.EveryClassCount = 2;
                                  p.UseEveryClass = false;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"LaterOptionWins",
                              {QStringLiteral("--no-similar"), QStringLiteral("--similar"),
                               QStringLiteral("--no-similar")},
                              [](P& p) { p.GeneratorType = gtCharacters; }},
                    ApplyCase{"TextsSwitchThemselvesOn",
                              {QStringLiteral("--custom=@!"), QStringLiteral("--exclude=0O"),
                               QStringLiteral("--format={4}")},
                              [](P& p) {
                                  p.CustomChars = QStringLiteral("@!");
                                  p.ExcludeChars = QStringLiteral("0O");
                                  p.UseExcludeChars = true;
                                  p.CustomFormat = QStringLiteral("{4}");
                                  p.UseCustomFormat = true;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"EmptyTextsSwitchThemselvesOff",
                              {QStringLiteral("--custom="), QStringLiteral("--format=")},
                              [](P& p) {
                                  p.CustomChars.clear();
                                  p.UseCustomChars = false;
                                  p.CustomFormat.clear();
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"WordOptions",
                              {QStringLiteral("--words=4"), QStringLiteral("--list=German"),
                               QStringLiteral("--delimiter= "), QStringLiteral("--case=capitalize"),
                               QStringLiteral("--digit-symbol")},
                              [](P& p) {
                                  p.NumberOfWords = 4;
                                  p.WordListName = QStringLiteral("German");
                                  p.WordDelimiter = QStringLiteral(" ");
                                  p.WordCase = pwcCapitalize;
                                  p.AddRandomDigitAndSymbol = true;
                              }},
                    ApplyCase{"EveryCase",
                              {QStringLiteral("--case=original"), QStringLiteral("--case=lower"),
                               QStringLiteral("--case=upper"), QStringLiteral("--case=random")},
                              [](P& p) { p.WordCase = pgcRandom; }}),
    CaseName);

TEST(CommandOptionsApplyTest, ClearAfterReachesTheClipboardRun) {
    const Command command =
        ParseCommandLine({QStringLiteral("--clipboard"), QStringLiteral("--clear-after=0")});
    EXPECT_EQ(ClipboardClearSecondsWith(30, command.Options), 0);
    EXPECT_EQ(ClipboardClearSecondsWith(30, {}), 30) << "the saved time";
}

struct VersionCase {
    const char* name;
    TAppVersion version;
    const char* expected;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    const TAppVersion& v = c.version;
    PrintCase(out, c.name, "version",
              std::to_string(v.Major) + '.' + std::to_string(v.Minor) + '.' +
                  std::to_string(v.Release) + '.' + std::to_string(v.Build),
              "expected", c.expected);
}

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, ShowsReleaseAndBuildOnlyWhenNeeded) {
    EXPECT_EQ(VersionText(GetParam().version), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionTextTest,
                         testing::Values(VersionCase{"Plain", {2, 2, 0, 0}, "2.2"},
                                         VersionCase{"Release", {2, 2, 1, 0}, "2.2.1"},
                                         VersionCase{"Beta", {2, 2, 0, 3}, "2.2.0.3 Beta"},
                                         VersionCase{
                                             "ReleaseAndBeta", {3, 10, 1, 2}, "3.10.1.2 Beta"}),
                         CaseName);

QString ReadSourceFile(const char* name) {
    QFile file(QStringLiteral(BRINDLE_SOURCE_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// What the user is shown (the About window copies this line) names the version the
// project builds and the date of that version's entry at the top of the version history.
TEST(AppVersionTest, VersionLineAgreesWithTheProjectAndTheVersionHistory) {
    const QRegularExpressionMatch project =
        QRegularExpression(
            QStringLiteral(R"(project\(Brindle\s+VERSION\s+(\d+)\.(\d+)\.(\d+)\.(\d+)\b)"))
            .match(ReadSourceFile("CMakeLists.txt"));
    ASSERT_TRUE(project.hasMatch());
    const QString built = VersionText({project.captured(1).toInt(), project.captured(2).toInt(),
                                       project.captured(3).toInt(), project.captured(4).toInt()});

    // The first release entry: a line such as "2.2 (2024-09-02)".
    const QRegularExpressionMatch release =
        QRegularExpression(
            QStringLiteral(R"(^(\d+(?:\.\d+)+(?: Beta)?) \((\d{4}-\d{2}-\d{2})\)\r?$)"),
            QRegularExpression::MultilineOption)
            .match(ReadSourceFile("data/History.txt"));
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), built) << "History.txt begins with the version being built";

    EXPECT_EQ(GetAppVersionText(), built);
    EXPECT_EQ(GetAppVersionLine(),
              QStringLiteral("Brindle %1 (%2)").arg(built, release.captured(2)));
}

TEST(GetSettingsFileNameTest, IsWorkedOutOnceAndKeptForTheRun) {
    const QString first = GetSettingsFileName();
    EXPECT_TRUE(first.endsWith(QDir::separator() + QStringLiteral("Settings.ini")))
        << first.toStdString();
    FakeStoragePlatform elsewhere;
    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"), elsewhere);
    EXPECT_EQ(GetSettingsFileName(), first);
}

} // namespace
