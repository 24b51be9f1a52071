#include "command/uConfig.h"

#include "FakeStoragePlatform.h"
#include "i18n/ResourceStrings.h"
#include "storage/StorageLocations.h"

#include <QDir>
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
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* name;
    TAppVersion version;
    const char* expected;
};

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
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppVersionTest, ThisReleaseIs22Of20240902) {
    EXPECT_EQ(GetAppVersionText(), QStringLiteral("2.2"));
    EXPECT_EQ(GetAppBuildDate(), QDate(2024, 9, 2));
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
