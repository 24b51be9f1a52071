// The options of a run: each refused with its reason (in English and, through the
// resource strings, in the interface language), capped as the settings are, and
// applied to its own parameters alone.
#include "command/CommandOptions.h"

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "ParameterFields.h"
#include "command/ExitStatus.h"
#include "command/uConfig.h"
#include "generator/TPwdGenCase.h"
#include "i18n/ResourceStrings.h"
#include "i18n/uTranslationKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Declared outside the unnamed namespace, where it would be a different function, and ahead of its
// first use, so that GoogleTest prints the options in a list through it when a comparison fails or
// a command is accepted that should not be.
void PrintTo(const CommandOption& option, std::ostream* out);

namespace {

// A command that takes the next parameter as its file name, so the options of these rows begin
// after "out.txt". The row "--file --count=2" shows that an option is not taken for that name.
const QString kFile = QStringLiteral("--file");
// A command line that has to be refused, with the whole message. The English and the German table
// share this type, and rows of the same name mostly hold the same parameters, so the two messages
// can be compared.
struct UsageCase {
    const char* name;
    // The parameters as the program receives them, without its own name: the command first, then
    // its options, a value either attached with "=" or as the next parameter.
    QStringList parameters;
    // UTF-8 bytes, decoded before the comparison. The text is compared whole, so a changed limit
    // or wording has to be changed here as well.
    const char* message;
};

// Adds the parameters and the expected message to the name, so a failed row can be understood from
// the output alone.
void PrintTo(const UsageCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "message", c.message);
}

// Sets up nothing and so relies on the built-in English texts being in force; the German fixture
// below restores them after each of its tests.
class CommandOptionsUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandOptionsUsageTest, IsRefusedNamingTheOptionAndItsLimits) {
    try {
        // Parsing alone has to refuse these lines: no run is started, so nothing is written for
        // "--file out.txt" and the clipboard is left alone.
        const Command command = ParseCommandLine(GetParam().parameters);
        // Reached only when no exception came. The options are printed as they were understood,
        // which shows what a wrongly accepted value was taken for.
        ADD_FAILURE() << "accepted as " << testing::PrintToString(command.Options);
    } catch (const UsageError& error) {
        // Only UsageError is caught, so an exception of another type fails the row instead of
        // passing for a refusal.
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

// A command without a value, so the parameter after it is read as an option at once. Most rows use
// it for that reason.
const QString kStdout = QStringLiteral("--stdout");

// Numbers are tried just outside their range: 0 and 1001 for --length (1 to 1000), 0 and 9 for
// --at-least (1 to 8). "+5" is refused for its sign, and the twenty digits for --words exceed 64
// bits, so they must not wrap into the range. BothKinds names --lower and not the earlier --count,
// because --count belongs to neither kind. 0xDCE9 and 0xDCFF are lone surrogates, which valid
// UTF-8 cannot yield; 0x85 and 0x2028 show that line breaks beyond "\n" are refused too.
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
    // Runs before each row, so the German texts are in force by the time the parser words its
    // refusal. The file is the one in the source tree, so these rows test the real translation and
    // not a copy made for the test.
    void SetUp() override {
        ApplyTranslationFile(QStringLiteral(BRINDLE_SOURCE_DIR "/data/Languages/Brindle.de.po"));
    }
    // The translation holds for the whole process. Left in place, it would turn the messages
    // German for tests that run later and expect English. GoogleTest calls this after a failed
    // expectation too.
    void TearDown() override { ResetTranslation(); }
};

TEST_P(GermanUsageTest, IsRefusedInGerman) {
    try {
        // The same call as in the English test: the language comes from the loaded translation and
        // not from a parameter.
        const Command command = ParseCommandLine(GetParam().parameters);
        ADD_FAILURE() << "accepted as " << testing::PrintToString(command.Options);
    } catch (const UsageError& error) {
        // Compared whole, so a text missing from the translation, which would not read as German,
        // fails here, and so does a placeholder filled in the wrong order.
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
}

// Letters outside ASCII are written as UTF-8 bytes: \xE2\x80\x9E and \xE2\x80\x9C are the German
// quotation marks, \xC3\xBC is a u with two dots. The literal before 1001 is split on purpose: a
// hexadecimal escape takes in the hexadecimal digits that follow it, so \x9E directly before 1001
// would be read as one oversized escape. No split is needed before "title" or "more.txt", as t and
// m are no such digits.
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
    // The same lone surrogate that --custom refuses above. A password has to be text in UTF-8, but
    // the name of a file need not be, so --list must let it through.
    const QString name = QStringLiteral("/tmp/") + QChar(0xDCE9) + QStringLiteral(".wordlist");
    // An option is held by its name without the dashes, together with its value. The value has to
    // arrive unchanged, or the file could not be found by it. Parsing does not need the file to
    // exist.
    EXPECT_EQ(ParseCommandLine({kStdout, QStringLiteral("--list=") + name}).Options,
              (QList<CommandOption>{{QStringLiteral("list"), name}}));
}

// The longest value that a text option takes. One row gives two checks, at the cap and one
// character above it.
struct TextCapCase {
    const char* name; // the option
    // Also filled into the expected message, so the limit that is enforced and the limit that is
    // named cannot drift apart.
    qsizetype cap;
};

// Prints the cap beside the option's name, since the values themselves would fill the output with
// thousands of letters.
void PrintTo(const TextCapCase& c, std::ostream* out) {
    PrintCase(out, c.name, "cap", c.cap);
}

class TextOptionCapTest : public testing::TestWithParam<TextCapCase> {};

// The same cap as the settings and the window's field: a value at the cap is taken,
// one character more is a usage error naming the option.
TEST_P(TextOptionCapTest, TakesTheCapAndRefusesMore) {
    // The table holds the bare name because the parsed options carry it that way; the dashes are
    // needed on the command line and in the message.
    const QString option = QStringLiteral("--") + QLatin1String(GetParam().name);
    // As many letters a as the cap says: 64 for --delimiter, 4096 for the others. A plain letter
    // is neither a control character nor invalid UTF-8, so length is the only possible reason for
    // a refusal.
    const QString atCap(GetParam().cap, QLatin1Char('a'));
    // The value is attached with "=" here and given as a separate parameter below, so both ways of
    // writing it are covered. Comparing the whole value also shows that it is not cut short.
    EXPECT_EQ(ParseCommandLine({kStdout, option + QLatin1Char('=') + atCap}).Options,
              (QList<CommandOption>{{QLatin1String(GetParam().name), atCap}}));
    try {
        // For --delimiter this is 65 letters. A value that is too long has to be refused, not
        // shortened, as shortening would silently change the passwords.
        ParseCommandLine({kStdout, option, atCap + QLatin1Char('a')});
        ADD_FAILURE() << "a value beyond the cap was taken";
    } catch (const UsageError& error) {
        // For --delimiter the text becomes "--delimiter takes at most 64 characters." It is the
        // English wording, so this test too needs the translation to be reset.
        EXPECT_EQ(
            error.Message(),
            QStringLiteral("%1 takes at most %2 characters.").arg(option).arg(GetParam().cap));
    }
}

// A row of letters is no word list and no sensible rule, yet --list and --rules take it: at this
// stage the length and the characters are checked, not whether the value can be used.
INSTANTIATE_TEST_SUITE_P(Cases, TextOptionCapTest,
                         testing::Values(TextCapCase{"custom", 4096}, TextCapCase{"format", 4096},
                                         TextCapCase{"exclude", 4096}, TextCapCase{"rules", 4096},
                                         TextCapCase{"list", 4096}, TextCapCase{"delimiter", 64}),
                         CaseName);

// Options given to a run together with the change they should make to the saved parameters.
struct ApplyCase {
    const char* name;
    QStringList options;
    // A plain function pointer, so the lambdas in the table cannot capture. Each edits a fresh
    // copy of Saved() and names only the fields that should differ; a field it leaves out is
    // thereby expected to keep its saved value.
    void (*expect)(PasswordParameters&); // the saved parameters as the options leave them
};

// Leaves out expect, because the address of a function would tell the reader nothing.
void PrintTo(const ApplyCase& c, std::ostream* out) {
    PrintCase(out, c.name, "options", c.options);
}

class CommandOptionsApplyTest : public testing::TestWithParam<ApplyCase> {};

// Parameters the options can all change; words, as a saved run might be.
PasswordParameters Saved() {
    PasswordParameters p;
    // The saved kind is words, so a row can show that an option for characters switches the kind,
    // and that --count does not.
    p.GeneratorType = gtWords;
    // The saved numbers differ from those in the table (10 against 20, 5 passwords against 1000, 5
    // words against 4), so an option without effect is noticed.
    p.PasswordLength = 10;
    p.NumberOfPasswords = 5;
    // Switched on so that --no-lower, --no-upper and --no-digits have something to switch off.
    p.UseLowerLetters = p.UseUpperLetters = p.UseDigits = true;
    p.DoubleDigitProbability = p.NoSimilarChars = true;
    // A text with its switch on: "--custom=" has to clear the one and turn off the other, while
    // "--custom=@!" replaces the text and leaves the switch on.
    p.CustomChars = QStringLiteral("#");
    p.UseCustomChars = true;
    // Set without its switch, UseCustomFormat, so the row with --format={4} has to turn that on
    // itself.
    p.CustomFormat = QStringLiteral("4-*");
    p.NumberOfWords = 5;
    p.WordDelimiter = QStringLiteral("-");
    p.WordListName = QStringLiteral("English");
    return p;
}

TEST_P(CommandOptionsApplyTest, ChangesItsParametersAndNothingElse) {
    // The expectation starts from the same saved parameters as the run, so only what the row's
    // function edits can differ.
    PasswordParameters expected = Saved();
    GetParam().expect(expected);
    // The options go through the real parser, not in as ready-made CommandOption values, so the
    // names that the parser produces and those that WithCommandOptions understands are tested
    // together. The command --stdout adds no change of its own, as the row None shows.
    const PasswordParameters applied = WithCommandOptions(
        Saved(), ParseCommandLine(QStringList{kStdout} + GetParam().options).Options);
    // Compares the parameters field by field, which also catches an option that changes a field
    // belonging to another one.
    EXPECT_EQ(ParameterFields(applied), ParameterFields(expected));
}

using P = PasswordParameters;

// Options are applied in order, and a later one overrides an earlier one. In LaterOptionWins the
// last --no-similar restores the saved setting, so only the kind changes. In EveryCase the first
// three values have to parse but are then replaced by random. An option for characters also
// switches the kind to gtCharacters; the rows for words do not mention the kind, because it is
// gtWords already.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionsApplyTest,
    testing::Values(ApplyCase{"None", {}, [](P&) {}},
                    ApplyCase{"LengthAsksForCharacters",
                              {QStringLiteral("--length=20")},
                              [](P& p) {
                                  p.PasswordLength = 20;
                                  // A length has a meaning only for character passwords, so giving
                                  // one turns the saved pass phrases into those without a further
                                  // option.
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
                                  // --similar works the other way round from its field: it allows
                                  // similar characters and so sets NoSimilarChars to false.
                                  // --no-similar sets it to true.
                                  p.DoubleDigitProbability = p.NoSimilarChars = false;
                                  p.UseEveryClass = true;
                                  // Switching a class off asks for character passwords just as
                                  // switching it on does.
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"AtLeastSwitchesEveryClassOn",
                              {QStringLiteral("--no-every-class"), QStringLiteral("--at-least=3")},
                              [](P& p) {
                                  p.EveryClassCount = 3;
                                  // Asking for a number from each class implies the switch, so
                                  // --at-least=3 turns it on again although --no-every-class came
                                  // before.
                                  p.UseEveryClass = true;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"NoEveryClassAfterAtLeastKeepsTheCount",
                              {QStringLiteral("--at-least=2"), QStringLiteral("--no-every-class")},
                              [](P& p) {
                                  // The reverse order: the switch ends up off, but the 2 is kept
                                  // and not put back to the saved count.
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
                                  // UseCustomChars is not mentioned because it is on in the saved
                                  // parameters; the new text replaces "#" and is not added to it.
                                  p.CustomChars = QStringLiteral("@!");
                                  p.ExcludeChars = QStringLiteral("0O");
                                  // Giving a text is enough to use it: neither --exclude nor
                                  // --format needs a second option to switch it on.
                                  p.UseExcludeChars = true;
                                  p.CustomFormat = QStringLiteral("{4}");
                                  p.UseCustomFormat = true;
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"EmptyTextsSwitchThemselvesOff",
                              {QStringLiteral("--custom="), QStringLiteral("--format=")},
                              [](P& p) {
                                  p.CustomChars.clear();
                                  // An empty text is a valid value that means off, and not a
                                  // missing one; "--custom" with no value at all is refused in the
                                  // table of refusals.
                                  p.UseCustomChars = false;
                                  p.CustomFormat.clear();
                                  // Even an option that empties a text for characters counts as
                                  // asking for character passwords.
                                  p.GeneratorType = gtCharacters;
                              }},
                    ApplyCase{"WordOptions",
                              {QStringLiteral("--words=4"), QStringLiteral("--list=German"),
                               QStringLiteral("--delimiter= "), QStringLiteral("--case=capitalize"),
                               QStringLiteral("--digit-symbol")},
                              [](P& p) {
                                  p.NumberOfWords = 4;
                                  p.WordListName = QStringLiteral("German");
                                  // The single blank has to survive the parser: trimmed, it would
                                  // become an empty delimiter and the words would run together.
                                  p.WordDelimiter = QStringLiteral(" ");
                                  // Covers capitalize, the one value that the row EveryCase leaves
                                  // out.
                                  p.WordCase = pwcCapitalize;
                                  p.AddRandomDigitAndSymbol = true;
                              }},
                    ApplyCase{"EveryCase",
                              {QStringLiteral("--case=original"), QStringLiteral("--case=lower"),
                               QStringLiteral("--case=upper"), QStringLiteral("--case=random")},
                              [](P& p) { p.WordCase = pgcRandom; }}),
    CaseName);

// Clearing the clipboard is no part of PasswordParameters, so it has its own function and its own
// test. The parameterised tests run under the prefix "Cases/", so the shared suite name does not
// clash.
TEST(CommandOptionsApplyTest, ClearAfterReachesTheClipboardRun) {
    const Command command =
        ParseCommandLine({QStringLiteral("--clipboard"), QStringLiteral("--clear-after=0")});
    // Zero is the lowest value allowed and must win over the saved 30. Code that took 0 for "not
    // given" would return 30 here.
    EXPECT_EQ(ClipboardClearSecondsWith(30, command.Options), 0);
    // Without the option the saved 30 seconds come back unchanged.
    EXPECT_EQ(ClipboardClearSecondsWith(30, {}), 30) << "the saved time";
}

} // namespace
