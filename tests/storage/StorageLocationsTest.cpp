/*
 * Checks how the settings folder is worked out from the template in Storage.ini.
 * InitStorageLocations reads the template, expands #MACRO# references first and %VARIABLE%
 * references second, and leaves the result for GetStorageFolder, which takes no argument and so
 * must be called after it. A FakeStoragePlatform supplies the program's path, user folders and
 * environment, so the results don't depend on the machine's own. Further tables call the two
 * expansion functions directly, and the last tests cover the helpers that find delimiters and join
 * paths.
 */
#include "storage/StorageLocations.h"

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "TempFolder.h"
#include "text/Warnings.h"

#include <QDir>
#include <climits>
#include <gtest/gtest.h>

namespace {

const QString kSep = QDir::separator();
const QString kVendor = QStringLiteral("Kelvane");
const QString kApp = QStringLiteral("Brindle");

// One template and the folder it must give. A null storageIni and an empty one are different
// cases: both leave the program's folder in use, but the file exists only in the second.
struct TemplateCase {
    const char* name;
    const char* storageIni; // nullptr: no Storage.ini at all
    // The expected folder; "<APP>" stands for the program's folder, "<SEP>" for the native
    // separator.
    const char* expected;
};

// gtest finds this through the argument's type and uses it to show the case by its fields when a
// check fails.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    PrintCase(out, c.name, "storageIni", c.storageIni, "expected", c.expected);
}

class StorageTemplateTest : public testing::TestWithParam<TemplateCase> {
protected:
    StorageTemplateTest() {
        // The program is placed in the temporary folder, so the Storage.ini written there lies
        // beside it and "<APP>" is that folder.
        m_platform.applicationFileName = m_folder.FilePath(QStringLiteral("brindle"));
        m_platform.environment.insert(QStringLiteral("APPDATA"),
                                      QStringLiteral("/home/user/.data"));
        m_platform.environment.insert(QStringLiteral("NAME"), QStringLiteral("bob"));
        // The value looks like a macro, to show that text coming from a variable is not expanded
        // as one.
        m_platform.environment.insert(QStringLiteral("MACRO"), QStringLiteral("#APPNAME#"));
        // Set but empty, which differs from a name that is not in the environment; the table
        // expects both references to stay as written.
        m_platform.environment.insert(QStringLiteral("EMPTY"), QString());
    }
    // Fills in the parts of an expected path known only at run time. The program's folder is put
    // in with its separator, so "<APP>Settings" needs none between.
    QString Expected(const char* text) const {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("<APP>"), m_folder.Path() + kSep)
            .replace(QStringLiteral("<SEP>"), kSep);
    }

    TempFolder m_folder;
    FakeStoragePlatform m_platform;
};

TEST_P(StorageTemplateTest, GivesTheSettingsFolder) {
    if (GetParam().storageIni != nullptr) {
        m_folder.Write(QStringLiteral("Storage.ini"), GetParam().storageIni);
    }
    // The result tells whether the file exists, not whether it changed the folder: an empty file
    // gives true and still the program's folder.
    const bool exists =
        InitStorageLocations(QStringLiteral("Storage.ini"), kVendor, kApp, m_platform);
    EXPECT_EQ(exists, GetParam().storageIni != nullptr);
    EXPECT_EQ(GetStorageFolder(), Expected(GetParam().expected));
}

// Some macro values end in a separator of their own, so "#APPDIR#\Settings" comes out with two in
// a row. A closing separator is added unless the text already ends in one, and a backslash counts
// as one, so "C:\Data\" stays as it is. Macros without a value, such as #ALL# here, stay as
// written, and names are matched by case. A line break at the end of the file becomes part of the
// folder name.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageTemplateTest,
    testing::Values(
        TemplateCase{"NoOverrideFile", nullptr, "<APP>"},
        TemplateCase{"EmptyOverrideFile", "", "<APP>"},
        TemplateCase{"UserDocuments", "#USERDOCUMENTS#MyData", "/home/user/Documents/MyData<SEP>"},
        TemplateCase{"User", "#USER#", "/home/user/Documents/Kelvane<SEP>Brindle<SEP>"},
        TemplateCase{"AllWithoutPublicDocumentsStaysLiteral", "#ALL#", "#ALL#<SEP>"},
        TemplateCase{"PublicDocumentsMissingStaysLiteral", "#PUBLICDOCUMENTS#x",
                     "#PUBLICDOCUMENTS#x<SEP>"},
        TemplateCase{"AppDir", "#APPDIR#Settings", "<APP>Settings<SEP>"},
        TemplateCase{"AppDirDoubledSeparatorKept", "#APPDIR#\\Settings", "<APP>\\Settings<SEP>"},
        TemplateCase{"WorkingDir", "#WORKINGDIR#\\Data", "/home/user/work\\Data<SEP>"},
        TemplateCase{"Profile", "#USERPROFILE#.config/#APPNAME#",
                     "/home/user<SEP>.config/Brindle<SEP>"},
        TemplateCase{"VendorAndName", "#APPVENDOR#-#APPNAME#", "Kelvane-Brindle<SEP>"},
        TemplateCase{"EnvironmentAndMacros", "%APPDATA%\\#APPVENDOR#\\#APPNAME#",
                     "/home/user/.data\\Kelvane\\Brindle<SEP>"},
        TemplateCase{"UnsetVariableStays", "%UNSET%/x", "%UNSET%/x/"},
        TemplateCase{"EmptyVariableStays", "/a/%EMPTY%", "/a/%EMPTY%<SEP>"},
        TemplateCase{"WrongCaseMacroStays", "#appdir#x", "#appdir#x<SEP>"},
        TemplateCase{"VariableValueIsNotSearchedForMacros", "/a/%MACRO%", "/a/#APPNAME#<SEP>"},
        TemplateCase{"TrailingLineBreakKept", "conf\r\n", "conf\r\n<SEP>"},
        TemplateCase{"RelativeTemplateUnchanged", "settings", "settings<SEP>"},
        TemplateCase{"TrailingBackslashIsASeparator", "C:\\Data\\", "C:\\Data\\"}),
    CaseName);

// The counterpart of the variable whose value looks like a macro: variables are expanded second,
// so a reference that arrives inside a macro's value is still found. "#USERPROFILE#" becomes
// "/home/%NAME%" and then "/home/bob", each with its separator.
TEST(StorageMacrosTest, MacroValueWithPercentReferencesIsSearchedForVariables) {
    TempFolder folder;
    FakeStoragePlatform platform;
    platform.applicationFileName = folder.FilePath(QStringLiteral("brindle"));
    platform.userProfile = QStringLiteral("/home/%NAME%");
    platform.environment.insert(QStringLiteral("NAME"), QStringLiteral("bob"));
    folder.Write(QStringLiteral("Storage.ini"), "#USERPROFILE#");
    InitStorageLocations(QStringLiteral("Storage.ini"), kVendor, kApp, platform);
    EXPECT_EQ(GetStorageFolder(), QStringLiteral("/home/bob") + kSep);
}

// The inserted folder name holds a '#'. Searching again from there would pair it with the opening
// '#' of the next macro, take "#docs/#" for a reference and leave "APPNAME#" unexpanded.
TEST(StorageMacrosTest, InsertedValuesAreNotSearchedAgain) {
    FakeStoragePlatform platform;
    platform.userDocuments = QStringLiteral("/home/my#docs");
    EXPECT_EQ(ExpandStorageMacros(QStringLiteral("#USERDOCUMENTS##APPNAME#"), kVendor, kApp, false,
                                  platform),
              QStringLiteral("/home/my#docs") + kSep + QStringLiteral("Brindle"));
}

struct ExpandCase {
    const char* name;
    const char* text;
    // False leaves a reference without a value in the text as it stands; true drops it together
    // with both delimiters.
    bool removeUnknown;
    const char* expected;
};

void PrintTo(const ExpandCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "removeUnknown", c.removeUnknown, "expected",
              c.expected);
}

class ExpandTest : public testing::TestWithParam<ExpandCase> {
protected:
    ExpandTest() { m_platform.environment.insert(QStringLiteral("HOME"), QStringLiteral("/h")); }
    FakeStoragePlatform m_platform;
};

// Chains the two steps in the order the settings folder needs, with the same removeUnknown for
// both.
TEST_P(ExpandTest, MacrosThenVariables) {
    const QString macros = ExpandStorageMacros(QString::fromUtf8(GetParam().text), kVendor, kApp,
                                               GetParam().removeUnknown, m_platform);
    EXPECT_EQ(ExpandEnvironmentVariables(macros, GetParam().removeUnknown, m_platform),
              QString::fromUtf8(GetParam().expected));
}

// Removal needs a closed pair. "a%%b" holds one with an empty name and becomes "ab", but the
// single '%' of "50%" and the single '#' of "#APPNAME" have no partner and stay even when unknown
// references are removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandTest,
    testing::Values(ExpandCase{"UnknownMacroKept", "a#X#b", false, "a#X#b"},
                    ExpandCase{"UnknownMacroRemoved", "a#X#b#APPNAME#", true, "abBrindle"},
                    ExpandCase{"UnknownVariableKept", "%NOPE%%HOME%", false, "%NOPE%/h"},
                    ExpandCase{"UnknownVariableRemoved", "%NOPE%%HOME%x", true, "/hx"},
                    ExpandCase{"EmptyNameRemoved", "a%%b", true, "ab"},
                    ExpandCase{"LonePercentKept", "50%", true, "50%"},
                    ExpandCase{"LoneHashKept", "#APPNAME", true, "#APPNAME"}),
    CaseName);

// Each reference is replaced where it stands in one pass; the results are those of
// the earlier replace-in-place expansion, case for case.
struct OnePassCase {
    const char* name;
    const char* text;
    bool removeUnknown;
    const char* expected; // "<SEP>" stands for the native separator
};

void PrintTo(const OnePassCase& c, std::ostream* out) {
    PrintCase(out, c.name, "text", c.text, "removeUnknown", c.removeUnknown, "expected",
              c.expected);
}

// Holds the platform shared by the macro table and the variable table. Several of its values
// contain a delimiter themselves, so a search that went back into inserted text would give a
// different result.
class OnePassExpansionTest : public testing::TestWithParam<OnePassCase> {
protected:
    OnePassExpansionTest() {
        m_platform.applicationFileName = QStringLiteral("/opt/b/brindle");
        m_platform.userDocuments = QStringLiteral("/home/my#docs");
        m_platform.environment.insert(QStringLiteral("HOME"), QStringLiteral("/h"));
        // The value is the delimiter itself: "%PCT%x%HOME%" must give "%x/h", with the inserted
        // '%' not taken as the start of a new reference.
        m_platform.environment.insert(QStringLiteral("PCT"), QStringLiteral("%"));
        m_platform.environment.insert(QStringLiteral("MACRO"), QStringLiteral("#APPNAME#"));
        m_platform.environment.insert(QStringLiteral("EMPTY"), QString());
    }
    static QString Expected(const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("<SEP>"), kSep);
    }
    FakeStoragePlatform m_platform;
};

// A fixture type of its own keeps the tables apart, since gtest runs an instantiation's cases
// through every TEST_P of its suite.
class MacroExpansionTest : public OnePassExpansionTest {};

TEST_P(MacroExpansionTest, GivesTheEarlierResults) {
    EXPECT_EQ(ExpandStorageMacros(QString::fromUtf8(GetParam().text), kVendor, kApp,
                                  GetParam().removeUnknown, m_platform),
              Expected(GetParam().expected));
}

// A pair is used up whole, so its closing '#' never opens the next one. In "#X#APPNAME#" the pair
// is "#X#", and what remains, "APPNAME#", has one delimiter and is plain text; with removal only
// that remainder is left. Likewise "###" is an empty name followed by a lone '#', so removal gives
// "#". A macro whose value is empty is treated as an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroExpansionTest,
    testing::Values(
        OnePassCase{"Empty", "", false, ""}, OnePassCase{"OneMacro", "#APPNAME#", false, "Brindle"},
        OnePassCase{"UnknownKept", "a#X#b", false, "a#X#b"},
        OnePassCase{"UnknownRemoved", "a#X#b", true, "ab"},
        OnePassCase{"ClosingDelimiterNotReusedWhenKept", "#X#APPNAME#", false, "#X#APPNAME#"},
        OnePassCase{"ClosingDelimiterNotReusedWhenRemoved", "#X#APPNAME#", true, "APPNAME#"},
        OnePassCase{"Adjacent", "#APPNAME##APPVENDOR#", false, "BrindleKelvane"},
        OnePassCase{"DoubledDelimiterKept", "##APPNAME#", false, "##APPNAME#"},
        OnePassCase{"DoubledDelimiterRemoved", "##APPNAME#", true, "APPNAME#"},
        OnePassCase{"ThreeDelimitersKept", "###", false, "###"},
        OnePassCase{"ThreeDelimitersRemoved", "###", true, "#"},
        OnePassCase{"ValueHoldingDelimiterNotSearched", "#USERDOCUMENTS##APPNAME#", false,
                    "/home/my#docs<SEP>Brindle"},
        OnePassCase{"EmptyValueKept", "#ALL#x", false, "#ALL#x"},
        OnePassCase{"EmptyValueRemoved", "#ALL#x", true, "x"},
        OnePassCase{"WrongCaseIsUnknown", "#appname#", true, ""},
        OnePassCase{"Lone", "x#APPNAME", true, "x#APPNAME"},
        OnePassCase{"RepeatedAppDir", "#APPDIR##APPDIR#", false, "/opt/b//opt/b/"},
        OnePassCase{"RemovedThenFound", "#X##APPNAME##Y#z", true, "Brindlez"},
        OnePassCase{"NonAscii", "\xC3\xA9#APPNAME#\xC3\xA9#\xF0\x9F\x98\x80#", true,
                    "\xC3\xA9"
                    "Brindle\xC3\xA9"}),
    CaseName);

class VariableExpansionTest : public OnePassExpansionTest {};

TEST_P(VariableExpansionTest, GivesTheEarlierResults) {
    EXPECT_EQ(ExpandEnvironmentVariables(QString::fromUtf8(GetParam().text),
                                         GetParam().removeUnknown, m_platform),
              Expected(GetParam().expected));
}

// The same pairing rules with '%'. In "a%b%HOME%" the pair is "%b%", so removal gives "aHOME%",
// while "%b%%HOME%%c%d" has three full pairs and gives "/hd". Macros are not touched here, whether
// they stood in the text or came from a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableExpansionTest,
    testing::Values(
        OnePassCase{"OneVariable", "%HOME%", false, "/h"},
        OnePassCase{"UnknownKept", "%NOPE%%HOME%", false, "%NOPE%/h"},
        OnePassCase{"UnknownRemoved", "%NOPE%%HOME%", true, "/h"},
        OnePassCase{"EmptyNameKept", "%%HOME%", false, "%%HOME%"},
        OnePassCase{"EmptyNameRemoved", "%%HOME%", true, "HOME%"},
        OnePassCase{"Lone", "50%", false, "50%"},
        OnePassCase{"Adjacent", "%HOME%%HOME%", false, "/h/h"},
        OnePassCase{"ValueHoldingDelimiterNotSearched", "%PCT%x%HOME%", false, "%x/h"},
        OnePassCase{"ValueHoldingDelimiterNotSearchedRemoved", "%PCT%%NOPE%%HOME%", true, "%/h"},
        OnePassCase{"EmptyValueKept", "%EMPTY%x", false, "%EMPTY%x"},
        OnePassCase{"EmptyValueRemoved", "%EMPTY%x", true, "x"},
        OnePassCase{"ClosingDelimiterNotReusedWhenKept", "a%b%HOME%", false, "a%b%HOME%"},
        OnePassCase{"ClosingDelimiterNotReusedWhenRemoved", "a%b%HOME%", true, "aHOME%"},
        OnePassCase{"RemovedThenFound", "%b%%HOME%%c%d", true, "/hd"},
        OnePassCase{"MacroLeftAlone", "%MACRO%#APPNAME#", false, "#APPNAME##APPNAME#"}),
    CaseName);

struct LongTemplateCase {
    const char* name;
    // A QByteArray because the long texts are built by repetition when the table is set up.
    QByteArray storageIni;
    bool refused;
};

// Prints the name alone, since a case may hold over a million bytes: "#APPDIR#" repeated 131072
// times is 1048576.
void PrintTo(const LongTemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class LongTemplateTest : public testing::TestWithParam<LongTemplateCase> {};

// A folder no path of the system can hold is refused as soon as the expansion
// passes that length, however much more the template would give.
TEST_P(LongTemplateTest, AFolderBeyondThePathLimitIsRefusedNamingStorageIni) {
    TempFolder folder;
    FakeStoragePlatform platform;
    platform.applicationFileName = folder.FilePath(QStringLiteral("brindle"));
    // Each "%A%" shrinks from three characters to one, so 340000 of them still give 340000
    // characters, far beyond the limit.
    platform.environment.insert(QStringLiteral("A"), QStringLiteral("a"));
    folder.Write(QStringLiteral("Storage.ini"), GetParam().storageIni);
    QStringList warnings;
    // The sink holds a reference to the local list, so it must be reset before the list goes out
    // of scope.
    SetWarningSink([&warnings](const QString& message) { warnings.append(message); });
    // True in the refused cases too, because Storage.ini exists; the refusal shows in the folder
    // and in the warning.
    EXPECT_TRUE(InitStorageLocations(QStringLiteral("Storage.ini"), kVendor, kApp, platform));
    SetWarningSink({});
    // A refused template falls back to the program's folder with one warning; an accepted one is
    // used in full and warns of nothing.
    if (GetParam().refused) {
        EXPECT_EQ(GetStorageFolder(), folder.Path() + kSep);
        EXPECT_EQ(warnings, QStringList(QStringLiteral("Cannot use \"%1\": File name too long; "
                                                       "the settings stay beside the program.")
                                            .arg(folder.FilePath(QStringLiteral("Storage.ini")))));
    } else {
        EXPECT_EQ(GetStorageFolder(), QString::fromUtf8(GetParam().storageIni) + kSep);
        EXPECT_EQ(warnings, QStringList());
    }
}

// The longest accepted text has PATH_MAX - 1 bytes before its closing separator is added, and one
// more is refused. Length is counted in bytes: with a PATH_MAX of 4096, the two-byte characters
// make 4097 bytes out of only 2049 characters and are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTemplateTest,
    testing::Values(
        LongTemplateCase{"AtThePathLimit", "/" + QByteArray(PATH_MAX - 2, 'a'), false},
        LongTemplateCase{"OneBeyondThePathLimit", "/" + QByteArray(PATH_MAX - 1, 'a'), true},
        LongTemplateCase{"MultiByteCharactersCountAsTheirBytes",
                         "/" + QByteArray(PATH_MAX / 2, 'a').replace("a", "\xC3\xA9"), true},
        LongTemplateCase{"APlainLongPath", "/" + QByteArray(200000, 'a'), true},
        LongTemplateCase{"MacrosRepeated", QByteArray("#APPDIR#").repeated(131072), true},
        LongTemplateCase{"VariablesRepeated", QByteArray("%A%").repeated(340000), true}),
    CaseName);

TEST(FindEnclosedTest, FindsTheNextPairFromTheOffset) {
    // Neither -1 can be a right answer, so a call that left them unset would fail the checks.
    qsizetype start = -1;
    qsizetype length = -1;
    EXPECT_TRUE(FindEnclosed(QStringLiteral("ab#cd#ef#"), QStringLiteral("#"), 0, start, length));
    EXPECT_EQ(start, 2);
    // The length takes in both delimiters: "#cd#" starts at 2 and is 4 long, so a search that must
    // not reuse the closing '#' goes on from 2 + 4 = 6.
    EXPECT_EQ(length, 4);
    // From offset 3 the '#' at 5, which closed the first pair, is found as an opening one.
    // Skipping it is up to the caller's offset.
    EXPECT_TRUE(FindEnclosed(QStringLiteral("ab#cd#ef#"), QStringLiteral("#"), 3, start, length));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(length, 4);
    // From 6 only the '#' at 8 is left, and one delimiter makes no pair.
    EXPECT_FALSE(FindEnclosed(QStringLiteral("ab#cd#ef#"), QStringLiteral("#"), 6, start, length));
    EXPECT_FALSE(FindEnclosed(QStringLiteral("none"), QStringLiteral("#"), 0, start, length));
}

// An empty part is skipped and leaves no doubled separator, and a part that already ends in one
// gets no second. An empty base adds nothing in front, so the result stays relative.
TEST(BuildFolderPathTest, JoinsNonEmptyPartsEachEndingInASeparator) {
    EXPECT_EQ(BuildFolderPath(QStringLiteral("/a"),
                              {QStringLiteral("b"), QString(), QStringLiteral("c/")}),
              QStringLiteral("/a") + kSep + QStringLiteral("b") + kSep + QStringLiteral("c/"));
    EXPECT_EQ(BuildFolderPath(QString(), {QStringLiteral("b")}), QStringLiteral("b") + kSep);
    EXPECT_EQ(BuildFolderPath(QStringLiteral("C:\\x\\"), {}), QStringLiteral("C:\\x\\"));
}

// The folder is cut after the last separator, and both kinds are recognised whichever system the
// test runs on.
TEST(ApplicationFolderTest, IsTheProgramsFolderWithItsSeparator) {
    FakeStoragePlatform platform;
    platform.applicationFileName = QStringLiteral("C:\\Program Files\\Brindle\\brindle.exe");
    EXPECT_EQ(GetApplicationFolder(platform), QStringLiteral("C:\\Program Files\\Brindle\\"));
    platform.applicationFileName = QStringLiteral("/usr/lib/brindle/brindle");
    EXPECT_EQ(GetApplicationFolder(platform), QStringLiteral("/usr/lib/brindle/"));
}

} // namespace
