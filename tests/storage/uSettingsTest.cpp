/*
 * Checks how a settings object becomes INI text and returns from it, both in memory and through
 * real files in a temporary folder. Most tests begin with Defaults(), change or read some values,
 * and compare the outcome with exact bytes or with the "name=value" list from Fields(), so what a
 * file leaves out shows up as a default. Table-driven suites pair a case struct with a PrintTo
 * overload and a parameterized test. Tests that expect warnings put a collecting sink in place and
 * take it out again before their local list goes out of scope, because that sink is shared by the
 * whole process.
 */
#include "storage/uSettings.h"

#include "CaseTables.h"
#include "ParameterFields.h"
#include "SettingsFiles.h"
#include "TempFolder.h"
#include "text/Warnings.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kDefaultFile = DefaultSettingsFile();

// ResetDefaults has to run before a fresh object is used as a base: the constructor alone leaves
// fields at zero, false or empty, while real defaults include a length of 10 and a "-" delimiter.
TSettings Defaults() {
    TSettings settings;
    settings.ResetDefaults();
    return settings;
}

// Reading is laid over the defaults, so a key that the text omits or that cannot be read shows its
// default in the result. Tests that need another starting value call ReadValues on their own
// object instead.
TSettings Read(const QByteArray& file) {
    TSettings settings = Defaults();
    settings.ReadValues(file);
    return settings;
}

TEST(SettingsTest, FirstRunFileIsWrittenExactly) {
    TSettings settings = Defaults();
    EXPECT_EQ(settings.WriteValues(), kDefaultFile);
}

// The values are picked for being hard to store: a negative number, a character outside the basic
// plane (two UTF-16 units), texts ending in a backslash, and a delimiter with outer blanks and
// quotes, which is lost unless it is quoted.
TEST(SettingsTest, WrittenFileReadsBackToTheSameValues) {
    TSettings settings = Defaults();
    settings.LanguageCode = QStringLiteral("pt_BR");
    settings.PasswordLength = -7;
    settings.CustomChars = QString::fromUtf8("\xC3\xA9\xF0\x9F\x94\x91\\");
    settings.CustomFormat = QStringLiteral("{4-*}\\");
    settings.WordDelimiter = QStringLiteral(" \"x\" ");
    settings.UseCustomChars = true;
    settings.LocationTracker->LoadFromString(QStringLiteral("1,100,80,600,389,2"));
    const QByteArray written = settings.WriteValues();
    TSettings back = Read(written);
    EXPECT_EQ(back.WriteValues(), written);
    // Equal bytes alone would also result if the writer dropped the same thing twice, so fields at
    // risk are compared with the original values as well.
    EXPECT_EQ(back.CustomChars, settings.CustomChars) << "a value ending in a backslash survives";
    EXPECT_EQ(back.WordDelimiter, settings.WordDelimiter);
    EXPECT_EQ(back.PasswordLength, -7);
}

// Every field of the settings as "name=value", so that a difference names its field.
QStringList Fields(const TSettings& s) {
    // TSettings is passed to ParameterFields for the generator's part; the fields around it are
    // listed by hand. A new field outside that part has to be added here, or the comparisons built
    // on this list will not notice it.
    return QStringList{QStringLiteral("LanguageCode=") + s.LanguageCode,
                       QStringLiteral("BiDiCode=") + s.BiDiCode} +
           ParameterFields(s) +
           QStringList{QStringLiteral("ClipboardClearSeconds=%1").arg(s.ClipboardClearSeconds),
                       QStringLiteral("PasswordListZoom=%1").arg(s.PasswordListZoom)} +
           QStringList{QStringLiteral("Main=") + s.LocationTracker->SaveToString()};
}

// Each value set here must differ from its default, and the loop below enforces that. Otherwise a
// key that is not written or not read would still compare equal, since the object read into starts
// from the same defaults.
TEST(SettingsTest, EveryKeyCarriesAValueOtherThanItsDefaultThroughAFile) {
    TSettings changed = Defaults();
    changed.LanguageCode = QStringLiteral("pt_BR");
    changed.BiDiCode = QStringLiteral("RTL");
    changed.GeneratorType = 2;
    changed.PasswordLength = 33;
    changed.NumberOfPasswords = 44;
    changed.UseLowerLetters = false;
    changed.UseUpperLetters = false;
    changed.UseDigits = false;
    changed.DoubleDigitProbability = false;
    changed.NoSimilarChars = false;
    changed.CustomChars = QStringLiteral("#$%");
    changed.CustomFormat = QStringLiteral("{4-*}");
    changed.UseCustomChars = true;
    changed.UseCustomFormat = true;
    changed.NumberOfWords = 7;
    changed.WordDelimiter = QStringLiteral(" + ");
    changed.WordListName = QStringLiteral("Greek");
    changed.WordCase = 3;
    changed.AddRandomDigitAndSymbol = true;
    changed.UseEveryClass = true;
    changed.ExcludeChars = QStringLiteral(" 0O ");
    changed.UseExcludeChars = true;
    changed.PasswordRules = QStringLiteral("minlength: 12");
    changed.EveryClassCount = 2;
    changed.ClipboardClearSeconds = 30;
    changed.PasswordListZoom = -2;
    changed.LocationTracker->LoadFromString(QStringLiteral("1,100,80,640,400,2"));

    // A row missing from the key table leaves its field as the record starts it (zero,
    // false or empty), both after ResetDefaults and after reading: a value equal to that
    // start fails the first check, any other value fails the second.
    const QStringList defaults = Fields(Defaults());
    const QStringList values = Fields(changed);
    // A fatal check, because the loop indexes both lists by the size of one of them.
    ASSERT_EQ(values.size(), defaults.size());
    for (qsizetype index = 0; index < values.size(); ++index) {
        EXPECT_NE(values.at(index), defaults.at(index)) << "no change from the default";
    }
    // The target starts from defaults rather than from a copy of the changed object, so a value
    // can reach it solely through the written text.
    TSettings back = Defaults();
    back.ReadValues(changed.WriteValues());
    EXPECT_EQ(Fields(back), values);
}

// One change to the defaults and the exact lines it adds. The change is a plain function pointer,
// which works as long as the lambdas in the table capture nothing.
struct LaterKeyCase {
    const char* name;
    void (*change)(TSettings&);
    const char* lines; // what the file holds after AddRandomDigitAndSymbol=0
};

void PrintTo(const LaterKeyCase& c, std::ostream* out) {
    PrintCase(out, c.name, "lines", c.lines);
}

class LaterKeyTest : public testing::TestWithParam<LaterKeyCase> {};

// Keys added after the documented ones are written after them, and only when they
// differ from their defaults: a file of defaults stays as the first version wrote it.
TEST_P(LaterKeyTest, IsWrittenAfterTheOthersOnlyWhenNotTheDefault) {
    // The expected file is built by inserting the row's lines behind the last documented key. For
    // ClipboardClearSeconds = 20 that gives "AddRandomDigitAndSymbol=0", then
    // "ClipboardClearSeconds=20", and the rest of the default file unchanged.
    TSettings settings = Defaults();
    GetParam().change(settings);
    QByteArray expected = kDefaultFile;
    expected.replace("AddRandomDigitAndSymbol=0\r\n",
                     QByteArray("AddRandomDigitAndSymbol=0\r\n") + GetParam().lines);
    EXPECT_EQ(settings.WriteValues(), expected);
    // Reads the hand-built text, not the writer's output, so reader and writer are checked
    // independently of each other.
    EXPECT_EQ(Fields(Read(expected)), Fields(settings));
}

// Rows cover single keys, combinations and the empty change. Excluded characters are stored
// between quotes with inner quotes doubled, so the five characters blank, 0, quote, O, blank
// become " 0""O " in the file and keep their outer blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaterKeyTest,
    testing::Values(LaterKeyCase{"EveryClass", [](TSettings& s) { s.UseEveryClass = true; },
                                 "UseEveryClass=1\r\n"},
                    LaterKeyCase{"ExcludedCharactersKeepTheirBlanks",
                                 [](TSettings& s) { s.ExcludeChars = QStringLiteral(" 0\"O "); },
                                 "ExcludeChars=\" 0\"\"O \"\r\n"},
                    LaterKeyCase{"ExclusionSwitchedOn",
                                 [](TSettings& s) { s.UseExcludeChars = true; },
                                 "UseExcludeChars=1\r\n"},
                    LaterKeyCase{"ClipboardCleared",
                                 [](TSettings& s) { s.ClipboardClearSeconds = 20; },
                                 "ClipboardClearSeconds=20\r\n"},
                    LaterKeyCase{"AtLeastTwoOfEachKind",
                                 [](TSettings& s) {
                                     s.UseEveryClass = true;
                                     s.EveryClassCount = 2;
                                 },
                                 "UseEveryClass=1\r\nEveryClassCount=2\r\n"},
                    LaterKeyCase{"AtLeastOneIsEveryClassAsBefore",
                                 [](TSettings& s) {
                                     // One is the default of EveryClassCount, so setting it adds
                                     // no line and just the flag is written; the row above, with
                                     // 2, gets both lines.
                                     s.UseEveryClass = true;
                                     s.EveryClassCount = 1;
                                 },
                                 "UseEveryClass=1\r\n"},
                    LaterKeyCase{"ListZoomed", [](TSettings& s) { s.PasswordListZoom = 3; },
                                 "PasswordListZoom=3\r\n"},
                    LaterKeyCase{"AllInTheTablesOrder",
                                 [](TSettings& s) {
                                     // The fields are set in the reverse of the order in which
                                     // their lines are expected, which shows that the order of
                                     // assignment has no influence on the file.
                                     s.PasswordListZoom = 1;
                                     s.ClipboardClearSeconds = -1;
                                     s.UseExcludeChars = true;
                                     s.ExcludeChars = QStringLiteral("x");
                                     s.UseEveryClass = true;
                                 },
                                 "UseEveryClass=1\r\nExcludeChars=\"x\"\r\nUseExcludeChars=1\r\n"
                                 "ClipboardClearSeconds=-1\r\nPasswordListZoom=1\r\n"},
                    LaterKeyCase{"DefaultsWriteNothing", [](TSettings&) {}, ""}),
    CaseName);

// Section and key names are given in lower and upper case. Both values differ from the defaults
// (10 and true), so a name that failed to match would show.
TEST(SettingsTest, NamesMatchWithoutRegardToCase) {
    const TSettings settings = Read("[general]\r\npasswordlength=16\r\nUSEDIGITS=0\r\n");
    EXPECT_EQ(settings.PasswordLength, 16);
    EXPECT_FALSE(settings.UseDigits);
}

// One text mixes a lone CR, a lone LF and a CRLF, and its last line has no line end. The mark
// stands directly before the section name, so leaving it in place would keep [General] from being
// recognized.
TEST(SettingsTest, ByteOrderMarkAndEveryLineEndAreAccepted) {
    const TSettings settings =
        Read("\xEF\xBB\xBF[General]\rPasswordLength=12\nNumberOfPasswords=7\r\nNumberOfWords=3");
    EXPECT_EQ(settings.PasswordLength, 12);
    EXPECT_EQ(settings.NumberOfPasswords, 7);
    EXPECT_EQ(settings.NumberOfWords, 3);
}

// Three rules meet here: 99 stands before any section and is ignored, 11 wins over the 12 after
// it, and the second [General] is skipped whole. NumberOfWords occurs just in that second section
// and therefore stays at its default of 5, not 9.
TEST(SettingsTest, FirstOccurrenceWinsAndLaterSectionsOfTheSameNameAreIgnored) {
    const TSettings settings = Read("PasswordLength=99\r\n"
                                    "[General]\r\nPasswordLength=11\r\nPasswordLength=12\r\n"
                                    "[General]\r\nPasswordLength=13\r\nNumberOfWords=9\r\n");
    EXPECT_EQ(settings.PasswordLength, 11);
    EXPECT_EQ(settings.NumberOfWords, 5);
}

// Blanks and tabs around the section, the key and the value are trimmed. The commented 20 comes
// first on purpose: as the first occurrence wins, it would beat 21 if it counted. A line with an
// empty name before the equals sign is passed over too.
TEST(SettingsTest, CommentsBlanksAndLinesWithoutEqualsAreSkipped) {
    const TSettings settings =
        Read("  [General]  \r\n; PasswordLength=20\r\n\t PasswordLength = 21 \t\r\n"
             "garbage\r\n=7\r\n");
    EXPECT_EQ(settings.PasswordLength, 21);
}

// Each row feeds a single line but states both results, so the field that the line does not
// mention is expected at its default: 10 for the length, true for the flag.
struct ValueCase {
    const char* name;
    const char* line;
    int passwordLength;
    bool useDigits;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    PrintCase(out, c.name, "line", c.line, "passwordLength", c.passwordLength, "useDigits",
              c.useDigits);
}

class SettingsValueTest : public testing::TestWithParam<ValueCase> {};

// A number that is no integer, is empty or does not fit keeps the old value; 2147483648 is one
// more than a 32-bit int holds. Negative numbers are taken as they are, so reading applies no
// lower bound. For flags just the empty value keeps the old one: "true" and "0" read as false,
// "1yes" as true.
TEST_P(SettingsValueTest, NumbersAndFlagsThatDoNotReadKeepTheirValue) {
    const TSettings settings = Read(QByteArray("[General]\r\n") + GetParam().line + "\r\n");
    EXPECT_EQ(settings.PasswordLength, GetParam().passwordLength);
    EXPECT_EQ(settings.UseDigits, GetParam().useDigits);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsValueTest,
                         testing::Values(ValueCase{"Letters", "PasswordLength=abc", 10, true},
                                         ValueCase{"EmptyNumber", "PasswordLength=", 10, true},
                                         ValueCase{"Overflow", "PasswordLength=2147483648", 10,
                                                   true},
                                         ValueCase{"Negative", "PasswordLength=-3", -3, true},
                                         ValueCase{"TrueIsNotOne", "UseDigits=true", 10, false},
                                         ValueCase{"ZeroIsFalse", "UseDigits=0", 10, false},
                                         ValueCase{"LeadingOneIsTrue", "UseDigits=1yes", 10, true},
                                         ValueCase{"EmptyFlagKeepsTrue", "UseDigits=", 10, true}),
                         CaseName);

TEST(SettingsTest, TextsTakeEmptyValuesAndLoseTheirOuterBlanks) {
    TSettings settings = Defaults();
    // Set before reading and absent from the text, this field shows that ReadValues changes what
    // the text names and does not reset the rest. An inner blank, as in "a b", survives while the
    // outer ones are trimmed.
    settings.CustomFormat = QStringLiteral("kept");
    settings.ReadValues("[General]\r\nCustomChars=  a b  \r\nWordListName=\r\n");
    EXPECT_EQ(settings.CustomChars, QStringLiteral("a b"));
    EXPECT_EQ(settings.WordListName, QString());
    EXPECT_EQ(settings.CustomFormat, QStringLiteral("kept"));
}

struct DelimiterCase {
    const char* name;
    const char* stored; // the value as the file holds it
    const char* value;  // the delimiter in memory
};

void PrintTo(const DelimiterCase& c, std::ostream* out) {
    PrintCase(out, c.name, "stored", c.stored, "value", c.value);
}

class DelimiterTest : public testing::TestWithParam<DelimiterCase> {};

// A value that starts with a quote is read up to its closing quote, or to its end if there is
// none, and a doubled quote inside stands for one. Values without a leading quote are taken as
// they stand. The empty row shows that an empty delimiter replaces the default "-" instead of
// being ignored.
TEST_P(DelimiterTest, IsReadThroughUnquote) {
    const TSettings settings =
        Read(QByteArray("[General]\r\nWordDelimiter=") + GetParam().stored + "\r\n");
    EXPECT_EQ(settings.WordDelimiter, QString::fromUtf8(GetParam().value));
}

// Two quotes alone are not a way to write an empty text: they are read as the two characters
// themselves. An empty delimiter is stored as nothing after the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimiterTest,
    testing::Values(DelimiterCase{"Blank", "\" \"", " "}, DelimiterCase{"Empty", "", ""},
                    DelimiterCase{"Unquoted", "+", "+"},
                    DelimiterCase{"TwoQuotesAloneKept", "\"\"", "\"\""},
                    DelimiterCase{"DoubledQuote", "\"a\"\"b\"", "a\"b"},
                    DelimiterCase{"TextAfterClosingQuoteDropped", "\"ab\"cd", "ab"},
                    DelimiterCase{"MissingClosingQuote", "\"ab", "ab"}),
    CaseName);

// The writing side of the delimiter table above. Empty must not become a pair of quotes, because
// the reader would return those as a two-character delimiter.
TEST(QuoteValueTest, EmptyStaysEmptyAndQuotesAreDoubled) {
    EXPECT_EQ(QuoteValue(QString()), QString());
    EXPECT_EQ(QuoteValue(QStringLiteral(" ")), QStringLiteral("\" \""));
    EXPECT_EQ(QuoteValue(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    TSettings settings = Defaults();
    settings.WordDelimiter = QString();
    // The line ends on both sides make this match a whole line, so a delimiter written with
    // something behind the equals sign would fail.
    EXPECT_TRUE(settings.WriteValues().contains("\r\nWordDelimiter=\r\n"));
}

TEST(SettingsTest, ResetDefaultsClearsThePlacement) {
    TSettings settings = Read("[Location]\r\nMain=1,1,2,3,4,0\r\n");
    // Makes sure the placement was really taken from the text; without it the check after the
    // reset would pass on an object that had nothing to clear.
    EXPECT_TRUE(settings.LocationTracker->Remember());
    settings.ResetDefaults();
    EXPECT_EQ(settings.LocationTracker->SaveToString(), QStringLiteral("0"));
}

// Saving rebuilds the file from the settings instead of editing it, so the comment, the [Extra]
// section and the original key order are lost. Both stored values equal their defaults, which is
// why the result must match the default file byte for byte.
TEST(SettingsTest, SaveDropsUnknownKeysAndFollowsTheTableOrder) {
    TempFolder folder;
    folder.Write(QStringLiteral("Settings.ini"),
                 "; my notes\r\n[Extra]\r\nA=1\r\n[General]\r\nUseDigits=1\r\nGeneratorType=1\r\n");
    TSettings settings = Defaults();
    EXPECT_TRUE(settings.LoadFromFile(folder.FilePath(QStringLiteral("Settings.ini"))));
    EXPECT_TRUE(settings.SaveToFile(folder.FilePath(QStringLiteral("Settings.ini"))));
    EXPECT_EQ(folder.Read(QStringLiteral("Settings.ini")), kDefaultFile);
}

TEST(SettingsFileTest, MissingFileIsNotLoaded) {
    TempFolder folder;
    TSettings settings = Defaults();
    // A length other than the default 10 tells "left alone" apart from "reset to defaults", which
    // a failed load must not do.
    settings.PasswordLength = 33;
    EXPECT_FALSE(settings.LoadFromFile(folder.FilePath(QStringLiteral("Settings.ini"))));
    EXPECT_EQ(settings.PasswordLength, 33);
}

// The result of LoadFromFile answers whether something exists at the path, not whether values were
// read: a missing file gives false, an unreadable one gives true and leaves the values as they
// were. A caller that takes true for "values loaded" would be wrong.
TEST(SettingsFileTest, AFolderInPlaceOfTheFileKeepsTheValuesAndIsNeverWrittenOver) {
    TempFolder folder;
    TSettings settings = Defaults();
    settings.PasswordLength = 33;
    EXPECT_TRUE(settings.LoadFromFile(folder.Path())) << "it exists, though it cannot be read";
    EXPECT_EQ(settings.PasswordLength, 33);
    EXPECT_FALSE(settings.SaveToFile(folder.Path()));
    EXPECT_TRUE(QFileInfo(folder.Path()).isDir());
}

// Neither a nor a/b is made beforehand, so the save has to create both levels before it can write.
TEST(SettingsFileTest, SaveCreatesMissingFolders) {
    TempFolder folder;
    TSettings settings = Defaults();
    EXPECT_TRUE(settings.SaveToFile(folder.FilePath(QStringLiteral("a/b/Settings.ini"))));
    EXPECT_EQ(folder.Read(QStringLiteral("a/b/Settings.ini")), kDefaultFile);
}

TEST(SettingsFileTest, FolderThatCannotBeCreatedFailsTheSave) {
    TempFolder folder;
    // A regular file where a folder is needed blocks creation for root as well, so the test does
    // not depend on the rights of the user who runs it.
    folder.Write(QStringLiteral("file"), "x");
    TSettings settings = Defaults();
    EXPECT_FALSE(settings.SaveToFile(folder.FilePath(QStringLiteral("file/sub/Settings.ini"))));
}

// The member pointer is into PasswordParameters, so the same row can look at a TSettings and at
// the plain parameters read from a profile.
struct SettingCapCase {
    const char* name; // the key
    QString PasswordParameters::*field;
    qsizetype cap;
    bool quoted;
    const char* fallback; // the key's default
};

void PrintTo(const SettingCapCase& c, std::ostream* out) {
    PrintCase(out, c.name, "cap", c.cap, "quoted", c.quoted, "fallback", c.fallback);
}

class SettingCapTest : public testing::TestWithParam<SettingCapCase> {
protected:
    // Builds a file whose one value has the given number of characters. The quotes are added
    // outside that count, so a delimiter at its cap of 64 takes 66 bytes in the file and is still
    // accepted. The letter a is one byte and one UTF-16 unit, so all ways of counting agree.
    static QByteArray File(qsizetype length) {
        QByteArray value(length, 'a');
        if (GetParam().quoted) {
            value = '"' + value + '"';
        }
        return QByteArrayLiteral("[General]\r\n") + GetParam().name + '=' + value + "\r\n";
    }
};

// A settings file and a profile are read by the same rule: a text at its cap is taken,
// a longer one gives way to the default with a warning naming the key.
TEST_P(SettingCapTest, TakesTheCapAndRefusesMoreNamingTheKey) {
    const QString atCap(GetParam().cap, QLatin1Char('a'));
    // The sink holds a reference to this list, so it is removed as soon as the three reads are
    // done. Cap and cap + 1 test both sides of the limit: for the delimiter, 64 characters are
    // taken and 65 give "-".
    QStringList warnings;
    SetWarningSink([&warnings](const QString& message) { warnings.append(message); });
    const TSettings taken = Read(File(GetParam().cap));
    const TSettings refused = Read(File(GetParam().cap + 1));
    const PasswordParameters profile = ReadParameterValues(File(GetParam().cap + 1));
    SetWarningSink({});
    EXPECT_EQ(taken.*GetParam().field, atCap);
    EXPECT_EQ(refused.*GetParam().field, QString::fromUtf8(GetParam().fallback));
    EXPECT_EQ(profile.*GetParam().field, QString::fromUtf8(GetParam().fallback));
    const QString warning = QStringLiteral("the setting %1 is longer than %2 characters; its "
                                           "default is used.")
                                .arg(QLatin1String(GetParam().name))
                                .arg(GetParam().cap);
    // Exactly two warnings: one from the settings and one from the profile, with the same wording.
    // The read at the cap must add none.
    EXPECT_EQ(warnings, QStringList({warning, warning}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingCapTest,
    testing::Values(
        SettingCapCase{"CustomChars", &PasswordParameters::CustomChars, 4096, false, ""},
        SettingCapCase{"CustomFormat", &PasswordParameters::CustomFormat, 4096, false, ""},
        SettingCapCase{"WordDelimiter", &PasswordParameters::WordDelimiter, 64, true, "-"},
        SettingCapCase{"WordListName", &PasswordParameters::WordListName, 4096, false, ""},
        SettingCapCase{"ExcludeChars", &PasswordParameters::ExcludeChars, 4096, true, ""},
        SettingCapCase{"PasswordRules", &PasswordParameters::PasswordRules, 4096, false, ""}),
    CaseName);

} // namespace

// Texts that end up in passwords must be printable: what is not falls back to its
// default, with a warning naming the key.
TEST(SettingsTextTest, ATextThatWouldGarblePasswordsTakesItsDefault) {
    QStringList warnings;
    SetWarningSink([&warnings](const QString& message) { warnings.append(message); });
    // In CustomChars the byte E9 opens a three-byte sequence that z does not continue. C2 85 is
    // valid UTF-8 but encodes the control character U+0085. The literal is split after \x85
    // because the following 4 would otherwise be taken as part of the hex escape.
    const TSettings read = Read("[General]\r\nCustomChars=a\xE9z\r\nWordDelimiter=\"\t\"\r\n"
                                "CustomFormat=4\xC2\x85"
                                "4\r\nPasswordRules=required: digit\r\n"
                                "ExcludeChars=\"\t\"\r\n");
    SetWarningSink({});
    EXPECT_EQ(read.CustomChars, QString());
    EXPECT_EQ(read.WordDelimiter, QStringLiteral("-"));
    EXPECT_EQ(read.CustomFormat, QString());
    EXPECT_EQ(read.PasswordRules, QStringLiteral("required: digit"));
    EXPECT_EQ(read.ExcludeChars, QStringLiteral("\t")) << "removed characters may be anything";
    // The warnings come in the order of the keys in the settings, not of the lines in the text,
    // where WordDelimiter stands before CustomFormat. ExcludeChars adds none although it holds a
    // tab.
    EXPECT_EQ(warnings,
              QStringList({QStringLiteral("the setting CustomChars holds bytes that are not UTF-8 "
                                          "or a control character; its default is used."),
                           QStringLiteral("the setting CustomFormat holds bytes that are not UTF-8 "
                                          "or a control character; its default is used."),
                           QStringLiteral("the setting WordDelimiter holds bytes that are not "
                                          "UTF-8 or a control character; its default is used.")}));
}

// Bytes that are not UTF-8 are written back as they were read, trimmed as any value
// is; a printable-only text refused for them keeps them while its default stands.
TEST(SettingsTextTest, BytesThatAreNotUtf8AreWrittenBackAsRead) {
    // An empty change means the settings are written back untouched; std::function is used because
    // it can be empty and be tested for that.
    struct Case {
        const char* name;
        QByteArray file;
        std::function<void(TSettings&)> change;
        QByteArray line; // as written back
    };
    // The first rows expect the original bytes: outer blanks go, while the blank inside "caf\xE9
    // \xC3" stays. The last two assign a new text after reading, and then the kept bytes must give
    // way to it, both for a refused value and for one that was accepted.
    const Case cases[] = {
        {"LanguageCode", "[General]\r\nLanguageCode= d\xFF\t\r\n", {}, "LanguageCode=d\xFF\r\n"},
        {"BiDiCode", "[General]\r\nBiDiCode=\xFE\xFF\r\n", {}, "BiDiCode=\xFE\xFF\r\n"},
        {"WordListName",
         "[General]\r\nWordListName=caf\xE9 \xC3\r\n",
         {},
         "WordListName=caf\xE9 \xC3\r\n"},
        {"RefusedCustomChars", "[General]\r\nCustomChars=a\xE9z\r\n", {}, "CustomChars=a\xE9z\r\n"},
        {"RefusedQuotedDelimiter",
         "[General]\r\nWordDelimiter=\"\xE9\"\r\n",
         {},
         "WordDelimiter=\"\xE9\"\r\n"},
        {"RefusedAndThenChanged", "[General]\r\nCustomChars=a\xE9z\r\n",
         [](TSettings& settings) { settings.CustomChars = QStringLiteral("xyz"); },
         "CustomChars=xyz\r\n"},
        {"ChangedFromTheBytes", "[General]\r\nWordListName=caf\xE9\r\n",
         [](TSettings& settings) { settings.WordListName = QStringLiteral("English"); },
         "WordListName=English\r\n"},
    };
    // Refused texts raise warnings, which another test checks; here they are swallowed to keep the
    // output readable.
    SetWarningSink([](const QString&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSettings settings = Read(c.file);
        if (c.change) {
            c.change(settings);
        }
        const QByteArray written = settings.WriteValues();
        // The leading line end ties the match to the start of a line, and each expected line
        // brings its own end, so the value must match completely.
        EXPECT_TRUE(written.contains("\r\n" + c.line)) << written.toStdString();
        // EF BF BD is U+FFFD in UTF-8, the character that decoding puts in place of invalid bytes.
        // Finding it would mean that the decoded text was written instead of the original bytes.
        EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << written.toStdString();
    }
    SetWarningSink({});
}
