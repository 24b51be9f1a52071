// Passwords go where they are asked to go and nowhere else: not to standard error,
// not into Settings.ini, not onto the command line of the clipboard helper.

#include "ProgramCopy.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(SecretsTest, AFileRunWritesThePasswordsToTheFileOnly) {
    TempFolder folder;
    const QString program = CopyProgramInto(folder);
    ASSERT_FALSE(program.isEmpty());
    // Long passwords: a chance match with other text is out of the question.
    folder.Write(QStringLiteral("Settings.ini"), "[General]\r\nPasswordLength=24\r\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.Path());
    process.start(program, {QStringLiteral("--file"), QStringLiteral("out.txt")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QByteArray everythingElse = process.readAllStandardOutput() +
                                      process.readAllStandardError() +
                                      folder.Read(QStringLiteral("Settings.ini"));
    const QList<QByteArray> passwords = folder.Read(QStringLiteral("out.txt")).split('\n');
    ASSERT_EQ(passwords.size(), 5);
    for (const QByteArray& password : passwords) {
        EXPECT_FALSE(everythingElse.contains(password.trimmed())) << password.toStdString();
    }
    // Nothing else is left in the folder: no log, no temporary copy.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Settings.ini"), QStringLiteral("brindle"),
                           QStringLiteral("libbrindle_core.so"), QStringLiteral("libbrindle_ui.so"),
                           QStringLiteral("libbrindle_wayland.so"), QStringLiteral("out.txt")}));
}

} // namespace
