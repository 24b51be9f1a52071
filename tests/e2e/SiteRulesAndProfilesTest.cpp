// Site rules, the strength, a strength target and profiles, as the command line
// gives them to the built program.

#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Runs the built program with command line options and checks its exit code, standard output and
// error text. Each test gets a fixture holding its own program folder; a test may first write
// profiles there, then starts one or more runs and splits what they print into lines. Passwords
// are random, so the checks match them against a pattern or the full set of possible results,
// while strengths and error messages are compared as text. Runs of one test share the folder, so a
// file left by one is seen by the next; this matters wherever a missing settings file is part of
// the check.
QStringList Lines(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

class SiteRulesAndProfilesTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs the program from a
    // folder that is not ready.
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }

    // Looks only at whether the file exists, not at what it holds, so a file left by an earlier
    // run in the same test counts too.
    bool SettingsWritten() const {
        return QDir(m_program.Folder().Path()).exists(QStringLiteral("Settings.ini"));
    }
    // The text goes under a [General] heading added here, so callers pass bare key lines, each
    // with its own CRLF. Creating the folder again for a second profile does no harm.
    void WriteProfile(const char* name, const QByteArray& general) const {
        QDir(m_program.Folder().Path()).mkpath(QStringLiteral("Profiles"));
        m_program.Folder().Write(QStringLiteral("Profiles/%1.ini").arg(QLatin1String(name)),
                                 "[General]\r\n" + general);
    }

    ProgramFolder m_program{"Words"};
};

TEST_F(SiteRulesAndProfilesTest, RulesGivePasswordsTheSiteAccepts) {
    // Six characters from a and b with no two equal neighbours leave just two strings, one
    // starting with each letter. Twenty passwords must therefore contain repeats, and the count
    // check below relies on repeats being printed.
    const ProgramRun run = m_program.Run(
        {QStringLiteral("--stdout"), QStringLiteral("--count=20"),
         QStringLiteral("--rules=minlength: 6; maxlength: 6; allowed: [ab]; required: [a]; "
                        "max-consecutive: 1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList passwords = Lines(run.out);
    ASSERT_EQ(passwords.size(), 20);
    for (const QString& password : passwords) {
        EXPECT_TRUE(password == QStringLiteral("ababab") || password == QStringLiteral("bababa"))
            << password.toStdString();
    }
    const ProgramRun malformed =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--rules=required: vowels")});
    EXPECT_EQ(malformed.exitCode, 1);
    // Only the start is compared, because the position of the error follows it.
    EXPECT_TRUE(malformed.err.startsWith("brindle: The password rules cannot be read at character"))
        << malformed.err.toStdString();
    EXPECT_EQ(malformed.out, QByteArray());
}

TEST_F(SiteRulesAndProfilesTest, StrengthIsPrintedAndNothingIsSaved) {
    // The expected figure is the base-2 logarithm of the number of possible passwords. Two
    // possible strings give 1.00, and ten characters over 26 letters give 10 * 4.7004 = 47.00. In
    // the last two rows, 600 passwords give 9.23 and 11000 give 13.43; four characters thus fall
    // short of 12 bits and a fifth is needed.
    const struct {
        QStringList options;
        const char* firstWord;
    } table[]{
        {{QStringLiteral("--rules=minlength: 6; maxlength: 6; allowed: [ab]; required: [a]; "
                         "max-consecutive: 1")},
         "1.00"},
        {{QStringLiteral("--length=10"), QStringLiteral("--no-upper"),
          QStringLiteral("--no-digits"), QStringLiteral("--similar")},
         "47.00"},
        // The smallest length that reaches 60 bits over 26 letters is 13.
        {{QStringLiteral("--target-bits=60"), QStringLiteral("--no-upper"),
          QStringLiteral("--no-digits"), QStringLiteral("--similar")},
         "61.11"},
        // Two x and two of the ten digits: 6 * 100 passwords, each as likely.
        {{QStringLiteral("--length=4"), QStringLiteral("--no-lower"), QStringLiteral("--no-upper"),
          QStringLiteral("--no-double-digits"), QStringLiteral("--similar"),
          QStringLiteral("--custom=x"), QStringLiteral("--at-least=2")},
         "9.23"},
        // Five characters reach 12 bits: 10 * 1000 with two x and 10 * 100 with three.
        {{QStringLiteral("--target-bits=12"), QStringLiteral("--no-lower"),
          QStringLiteral("--no-upper"), QStringLiteral("--no-double-digits"),
          QStringLiteral("--similar"), QStringLiteral("--custom=x"),
          QStringLiteral("--at-least=2")},
         "13.43"},
    };
    for (const auto& row : table) {
        const ProgramRun run =
            m_program.Run(QStringList{QStringLiteral("--strength")} + row.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Only the text before the first space is compared, so the wording after the number can
        // change without breaking this test.
        EXPECT_EQ(run.out.split(' ').value(0), QByteArray(row.firstWord)) << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith('\n'));
    }
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(SiteRulesAndProfilesTest, ATargetSetsTheSmallestLengthOrIsRefused) {
    const ProgramRun fitted =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--count=2"),
                       QStringLiteral("--target-bits=60"), QStringLiteral("--no-upper"),
                       QStringLiteral("--no-digits"), QStringLiteral("--similar")});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err.toStdString();
    for (const QString& password : Lines(fitted.out)) {
        // Twelve letters carry 56.41 bits, short of 60, and thirteen carry 61.11. The anchors make
        // a longer password fail as well as a shorter one.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]{13}$")).match(password).hasMatch())
            << password.toStdString();
    }
    // Clears away any settings file the successful run left, so that the last check speaks for the
    // refused run alone. The result is ignored because the file may not be there.
    QFile::remove(m_program.FilePath(QStringLiteral("Settings.ini")));
    const ProgramRun unreachable =
        m_program.Run({QStringLiteral("--file"), QStringLiteral("out.txt"),
                       QStringLiteral("--target-bits=65536")});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(unreachable.err.startsWith(
        "brindle: A strength of 65536 bits cannot be reached with these parameters: at most "))
        << unreachable.err.toStdString();
    // A refused target must leave no trace: neither the output file nor the settings may appear.
    EXPECT_FALSE(QDir(m_program.Folder().Path()).exists(QStringLiteral("out.txt")));
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(SiteRulesAndProfilesTest, AProfileStartsTheRunAndLaterOptionsStillApply) {
    // No Profiles folder has been written yet, and listing then prints nothing.
    EXPECT_EQ(m_program.Run({QStringLiteral("--profiles")}).out, QByteArray());
    // With upper case letters and digits off, passwords are drawn from a to z, which tells this
    // profile's effect apart from a length change alone.
    WriteProfile("bank", "PasswordLength=7\r\nUseUpperLetters=0\r\nUseDigits=0\r\n");
    WriteProfile("work", "PasswordLength=30\r\n");
    const ProgramRun listed = m_program.Run({QStringLiteral("--profiles")});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QByteArray("bank\nwork\n"));

    const struct {
        QStringList options;
        const char* pattern;
    } table[]{
        {{QStringLiteral("--profile=bank")}, "^[a-z]{7}$"},
        {{QStringLiteral("--profile"), QStringLiteral("bank"), QStringLiteral("--length=9")},
         "^[a-z]{9}$"},
        // A profile replaces what came before it.
        {{QStringLiteral("--length=9"), QStringLiteral("--profile=bank")}, "^[a-z]{7}$"},
    };
    for (const auto& row : table) {
        // The count goes last because a profile replaces what came before it; placed ahead of the
        // row's options, it could be lost to the profile.
        const ProgramRun run = m_program.Run(QStringList{QStringLiteral("--stdout")} + row.options +
                                             QStringList{QStringLiteral("--count=3")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList passwords = Lines(run.out);
        ASSERT_EQ(passwords.size(), 3);
        for (const QString& password : passwords) {
            EXPECT_TRUE(QRegularExpression(QLatin1String(row.pattern)).match(password).hasMatch())
                << row.pattern << " " << password.toStdString();
        }
    }
}

TEST_F(SiteRulesAndProfilesTest, AnUnknownOrImpossibleProfileIsAUsageError) {
    // One existing profile gives the first message below a name to list.
    WriteProfile("bank", "PasswordLength=7\r\n");
    const struct {
        const char* option;
        const char* message;
    } table[]{
        {"--profile=nope",
         "brindle: --profile: there is no profile \"nope\"; the profiles are: bank.\n"},
        {"--profile=../Settings",
         "brindle: --profile: \"../Settings\" cannot name a profile: a name is not empty and holds "
         "no path separator, leading dot or control character.\n"},
        {"--profile=.hidden",
         "brindle: --profile: \".hidden\" cannot name a profile: a name is not empty and holds no "
         "path separator, leading dot or control character.\n"},
    };
    // These runs end with status 2, unlike the unreadable rules and the unreachable target above,
    // which end with 1. The whole message is compared, so a change of wording must be made here
    // too.
    for (const auto& row : table) {
        const ProgramRun run =
            m_program.Run({QStringLiteral("--stdout"), QLatin1String(row.option)});
        EXPECT_EQ(run.exitCode, 2) << row.option;
        EXPECT_EQ(run.err, QByteArray(row.message));
        EXPECT_EQ(run.out, QByteArray());
    }
    EXPECT_FALSE(SettingsWritten());
}

} // namespace
