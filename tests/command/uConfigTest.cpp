/*
 * Checks the texts and decisions behind the program's command line: the help and its split into
 * rows, the parsing of parameters into a Command, the version text and the name of the settings
 * file. The parser and the version text are driven by tables, in which each row holds an input and
 * its expected result, and a PrintTo overload describes the row when it fails. The help tests
 * compare whole texts, so a change of wording in the program needs the same change here.
 * Translations and storage locations are state shared by the whole process, so a test that sets
 * them can affect those that run after it.
 */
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

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup in the namespace of the printed type. An option without a value still gets its equals
// sign, so no-lower prints as "--no-lower=".
void PrintTo(const CommandOption& option, std::ostream* out) {
    *out << "--" << option.Name.toStdString() << '=' << option.Value.toStdString();
}

namespace {

// The blank line counts as one of the four. The text ends without a line break, and
// HelpOfAllCommands relies on that: what it appends begins with its own "\r\n".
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
    // The blank second line yields a row with both parts empty instead of being dropped, so a
    // row's index equals the index of its line in the text. The usage part stays empty for each
    // line that is kept whole.
    EXPECT_EQ(HelpRowsOf(QStringLiteral("Title:\r\n\r\n--a <x> - does a - and more.\r\n"
                                        "--b, --no-b - b.\r\nA note on --a - here.")),
              (QList<HelpRow>{{QString(), QStringLiteral("Title:")},
                              {QString(), QString()},
                              {QStringLiteral("--a <x>"), QStringLiteral("does a - and more.")},
                              {QStringLiteral("--b, --no-b"), QStringLiteral("b.")},
                              {QString(), QStringLiteral("A note on --a - here.")}}));
    // The same split on the real help, to show that its lines follow the form the made-up sample
    // uses.
    const QList<HelpRow> rows = HelpRowsOf(HelpOfAllCommands());
    // Row 0 is the title and row 1 the blank line, so the first command is row 2. value() returns
    // an empty row when the list is too short, which makes this a plain mismatch rather than an
    // access out of range.
    EXPECT_EQ(rows.value(2), (HelpRow{QStringLiteral("--file <filename>"),
                                      QStringLiteral("generate passwords and store them in the "
                                                     "specified file.")}));
    // Rows with a usage part must be as many as the lines that begin with "--". Counting "\r\n--"
    // misses no such line, because the text opens with its title and each later line follows a
    // line break. Explanatory lines that merely mention an option are counted on neither side.
    EXPECT_EQ(std::count_if(rows.cbegin(), rows.cend(),
                            [](const HelpRow& row) { return !row.Usage.isEmpty(); }),
              HelpOfAllCommands().count(QStringLiteral("\r\n--")));
}

TEST(GetCommandLineHelpTest, ReadsTranslatedTexts) {
    // Replaces one text by its resource key; the lookup has to happen when the help is built,
    // after this call, for the check below to pass.
    SetResourceTranslation(QStringLiteral("uconfig.scommandlineparameters"),
                           QStringLiteral("Kommandozeilenparameter:"));
    // EXPECT rather than ASSERT, so that a failure here does not return from the test before the
    // translation is cleared.
    EXPECT_TRUE(
        GetCommandLineHelp().startsWith(QStringLiteral("Kommandozeilenparameter:\r\n\r\n")));
    // The translation would otherwise stay in force for later tests in this process, which compare
    // the help with its English wording.
    ClearResourceTranslations();
}

TEST(GetCommandLineUsageTest, AddsTheExtraCommandsAndTheOptionsAfterTheHelp) {
    // Both ends of the expected text come from the functions themselves, since their wording is
    // checked in tests of their own. What is pinned here is the order, the wording of the added
    // commands and the single blank line before the options.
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

// The limits are written out as plain numbers instead of being taken from the program's constants,
// so a changed limit that reaches the help text fails here until the expected text is changed too.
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
    // An empty initializer, a default-constructed Command, is the expected result wherever no
    // command is recognized.
    Command expected;
};

// The kind is printed as its number, so a failure has to be read against the order of the values
// in CommandKind.
void PrintTo(const ParseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "kind", static_cast<int>(c.expected.Kind),
              "fileName", c.expected.FileName, "options", c.expected.Options);
}

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

// The first parameter alone picks the command, but those after it are still read, as the file name
// or as options. The whole Command is compared, so a surplus, missing or reordered option fails as
// well.
TEST_P(ParseCommandLineTest, ExaminesTheFirstParameterOnly) {
    EXPECT_EQ(ParseCommandLine(GetParam().parameters), GetParam().expected);
}

const QString kFile = QStringLiteral("--file");

// An option's name loses its dashes, and its value is what follows the first equals sign:
// "--format=a=b" gives format with "a=b". Without an equals sign, an option that needs a value
// takes the next parameter whatever it looks like, so "--exclude --x" excludes "--x" and an empty
// parameter is a valid value. The language option is dropped together with its value and matches
// in either letter case, whereas commands must be in lower case. "--file" without a name keeps its
// kind and has no file name, which sets it apart from no command at all.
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

// Reads from the source tree named at compile time, not from the working directory. ADD_FAILURE is
// used because the fatal ASSERT macros need a function that returns void; the caller gets an empty
// string, on which its own pattern then finds no match.
QString ReadSourceFile(const char* name) {
    QFile file(QStringLiteral(BRINDLE_SOURCE_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    // The file is opened without text conversion, so carriage returns may remain; the pattern for
    // the history entry allows one before the line end.
    return QString::fromUtf8(file.readAll());
}

// What the user is shown (the About window copies this line) names the version the
// project builds and the date of that version's entry at the top of the version history.
TEST(AppVersionTest, VersionLineAgreesWithTheProjectAndTheVersionHistory) {
    const QRegularExpressionMatch project =
        QRegularExpression(
            QStringLiteral(R"(project\(Brindle\s+VERSION\s+(\d+)\.(\d+)\.(\d+)\.(\d+)\b)"))
            .match(ReadSourceFile("CMakeLists.txt"));
    // Has to stop the test: the captures of a failed match are empty and convert to 0, so the
    // comparisons below would run on a meaningless version.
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
    // The match is the first entry from the top, so an entry for the new version placed below an
    // older one fails too.
    EXPECT_EQ(release.captured(1), built) << "History.txt begins with the version being built";

    EXPECT_EQ(GetAppVersionText(), built);
    // The date is taken from the history entry, so an entry for 2.2 dated 2024-09-02 requires
    // "Brindle 2.2 (2024-09-02)".
    EXPECT_EQ(GetAppVersionLine(),
              QStringLiteral("Brindle %1 (%2)").arg(built, release.captured(2)));
}

TEST(GetSettingsFileNameTest, IsWorkedOutOnceAndKeptForTheRun) {
    // Has to be read before the storage locations are set up again below, since it is the value
    // the later call is compared with.
    const QString first = GetSettingsFileName();
    EXPECT_TRUE(first.endsWith(QDir::separator() + QStringLiteral("Settings.ini")))
        << first.toStdString();
    FakeStoragePlatform elsewhere;
    // Sets the locations up anew on a fake platform, so a name worked out afresh at each call
    // could differ from the first one.
    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"), elsewhere);
    EXPECT_EQ(GetSettingsFileName(), first);
}

} // namespace
