// The installed program: "cmake --install" into a temporary prefix, run through
// <prefix>/bin/brindle with a fresh HOME, keeping its settings under HOME/.config/Brindle.

#include "TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Returns the exit code, or -1 when the process cannot start or is still running after two
// minutes, so callers need only compare with 0. The child's standard error is not passed on.
int RunProcess(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment, QByteArray* out = nullptr) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The child sees end of file on its standard input, so a read there returns at once instead of
    // waiting for the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed. On this path the
        // caller's buffer stays untouched.
        process.waitForFinished();
        return -1;
    }
    if (out != nullptr) {
        *out = process.readAllStandardOutput();
    }
    return process.exitCode();
}

TEST(InstallTest, InstalledProgramKeepsItsSettingsInTheUsersConfigurationFolder) {
    TempFolder prefix;
    TempFolder home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both macros must expand to quoted string literals, since QStringLiteral takes nothing else.
    // A failed install ends the test here, because every later step reads from the prefix.
    ASSERT_EQ(RunProcess(QStringLiteral(CMAKE_COMMAND),
                         {QStringLiteral("--install"), QStringLiteral(BRINDLE_BUILD_DIR),
                          QStringLiteral("--prefix"), prefix.Path()},
                         environment),
              0);
    // symLinkTarget gives an absolute path even for a relative link, and an empty string when the
    // file is no link.
    EXPECT_EQ(QFileInfo(prefix.FilePath(QStringLiteral("bin/brindle"))).symLinkTarget(),
              prefix.FilePath(QStringLiteral("lib/brindle/brindle")));
    for (const char* file :
         {"lib/brindle/Words/English.wordlist", "lib/brindle/Languages/Brindle.de.po",
          "lib/brindle/Languages/Flags/de.png", "lib/brindle/History.txt",
          "lib/brindle/SiteRules/password-rules.json", "lib/brindle/SiteRules/LICENSE.md",
          "share/applications/org.kelvane.Brindle.desktop",
          "share/metainfo/org.kelvane.Brindle.metainfo.xml", "share/man/man1/brindle.1",
          "share/icons/hicolor/64x64/apps/brindle.png",
          "share/icons/hicolor/scalable/apps/brindle.svg"}) {
        EXPECT_TRUE(QFileInfo::exists(prefix.FilePath(QLatin1String(file)))) << file;
    }
    EXPECT_EQ(prefix.Read(QStringLiteral("lib/brindle/Storage.ini")),
              QByteArray("#USERPROFILE#.config/#APPNAME#"));

    ASSERT_TRUE(QDir(home.Path()).mkpath(QStringLiteral(".config/Brindle")));
    // Two passwords of three words each give the counts checked below. The quotes keep the single
    // space as the delimiter's value.
    home.Write(QStringLiteral(".config/Brindle/Settings.ini"),
               "[General]\r\nGeneratorType=2\r\nWordListName=English\r\nNumberOfWords="
               "3\r\nNumberOfPasswords=2\r\n"
               "WordDelimiter=\" \"\r\n");
    // Set only after the install, which ran with the caller's own HOME.
    environment.insert(QStringLiteral("HOME"), home.Path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    QByteArray out;
    ASSERT_EQ(RunProcess(prefix.FilePath(QStringLiteral("bin/brindle")),
                         {QStringLiteral("--stdout")}, environment, &out),
              0);
    const QByteArray english = prefix.Read(QStringLiteral("lib/brindle/Words/English.wordlist"));
    // Without trimmed, "a b c\nd e f\n" would split into three parts, the last one empty.
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << out.toStdString();
    for (const QByteArray& line : lines) {
        const QList<QByteArray> words = line.split(' ');
        ASSERT_EQ(words.size(), 3) << line.toStdString();
        for (const QByteArray& word : words) {
            // The newlines on both sides demand a whole line: "cat" is not found through
            // "catalog".
            EXPECT_TRUE(english.contains('\n' + word + '\n')) << word.toStdString();
        }
    }
    EXPECT_TRUE(home.Read(QStringLiteral(".config/Brindle/Settings.ini"))
                    .contains("\r\nNumberOfWords=3\r\n"))
        << "written back in the user's folder";
    // Settings must not land beside the real program, where Storage.ini lies.
    EXPECT_FALSE(QFileInfo::exists(prefix.FilePath(QStringLiteral("lib/brindle/Settings.ini"))));

    // The installed program finds the sites' rules beside its real path.
    QByteArray sites;
    ASSERT_EQ(RunProcess(prefix.FilePath(QStringLiteral("bin/brindle")),
                         {QStringLiteral("--sites")}, environment, &sites),
              0);
    // An exact count of output lines, so it has to change whenever the installed rules list more
    // or fewer sites.
    EXPECT_EQ(sites.count('\n'), 434);
    EXPECT_TRUE(sites.contains("\nvanguard.com\n")) << sites.toStdString();
}

} // namespace
