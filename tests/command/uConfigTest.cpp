#include "command/uConfig.h"

#include "CaseTables.h"
#include "FakeStoragePlatform.h"
#include "i18n/ResourceStrings.h"
#include "storage/StorageLocations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(GetCommandLineHelpTest, FourLinesWithTheSwitchesFilledIn) {
    EXPECT_EQ(GetCommandLineHelp(),
              QStringLiteral("Command line parameters:\r\n"
                             "\r\n"
                             "--file <filename> - generate passwords and store them in the "
                             "specified file.\r\n"
                             "--clipboard - generate passwords and copy them into the clipboard."));
}

TEST(GetCommandLineHelpTest, ReadsTranslatedTexts) {
    SetResourceTranslation(QStringLiteral("uconfig.scommandlineparameters"),
                           QStringLiteral("Kommandozeilenparameter:"));
    EXPECT_TRUE(
        GetCommandLineHelp().startsWith(QStringLiteral("Kommandozeilenparameter:\r\n\r\n")));
    ClearResourceTranslations();
}

TEST(GetCommandLineUsageTest, AddsTheExtraCommandsAfterTheHelp) {
    EXPECT_EQ(HelpOfAllCommands(),
              GetCommandLineHelp() +
                  QStringLiteral("\r\n--stdout - generate passwords and write them to standard "
                                 "output, one per line.\r\n--help - show this help.\r\n"
                                 "--version - show the version."));
}

struct ParseCase {
    const char* name;
    QStringList parameters;
    Command expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    PrintCase(out, c.name, "parameters", c.parameters, "kind", static_cast<int>(c.expected.Kind),
              "fileName", c.expected.FileName);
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
        ParseCase{"FileIgnoresLaterParameters",
                  {kFile, QStringLiteral("a"), QStringLiteral("b")},
                  {CommandKind::File, QStringLiteral("a")}},
        ParseCase{"FileWithoutName", {kFile}, {CommandKind::File, std::nullopt}},
        ParseCase{"FileNameNonAscii",
                  {kFile, QString::fromUtf8("p\xC3\xA4sse.txt")},
                  {CommandKind::File, QString::fromUtf8("p\xC3\xA4sse.txt")}},
        ParseCase{"Clipboard",
                  {QStringLiteral("--clipboard"), QStringLiteral("x")},
                  {CommandKind::Clipboard, {}}},
        ParseCase{"Stdout", {QStringLiteral("--stdout")}, {CommandKind::Stdout, {}}},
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
