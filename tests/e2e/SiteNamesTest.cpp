// --site and --sites as the built program runs them, with the shipped catalogue
// beside it, a damaged copy or a huge one.

#include "ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The site's rules written out, to be compared with what the catalogue gives for its name. The
// digit rule stands twice on purpose: it asks for two digits.
const QString kVanguardRules =
    QStringLiteral("minlength: 8; maxlength: 20; required: lower; required: upper; required: "
                   "digit; required: digit; required: special;");

// Splitting leaves an empty string after the final line feed, which would make every count one too
// high. Blank lines in the middle are dropped as well.
QStringList Lines(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

class SiteNamesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }
    // Replaces the catalogue in this test's own program folder. GoogleTest builds a new fixture
    // for each test, so the change does not reach the others.
    void WriteCatalogue(const QByteArray& bytes) const {
        m_program.Folder().Write(QStringLiteral("SiteRules/password-rules.json"), bytes);
    }

    ProgramFolder m_program{"Words", "SiteRules"};
};

TEST_F(SiteNamesTest, AnAddressGivesPasswordsTheSiteAccepts) {
    // The address carries a scheme, a user, capitals, a subdomain, a port, a path and a query, and
    // still has to lead to the entry of vanguard.com. The length of 30 is above the site's maximum
    // on purpose.
    const ProgramRun run = m_program.Run(
        {QStringLiteral("--stdout"), QStringLiteral("--site=https://me@Login.Vanguard.com:443/x?y"),
         QStringLiteral("--count=20"), QStringLiteral("--length=30")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    const QStringList passwords = Lines(run.out);
    ASSERT_EQ(passwords.size(), 20);
    // The lookaheads ask for a lower-case letter, an upper-case letter, two digits and a special
    // character, in any order. The last part admits printable ASCII without the space and exactly
    // 20 characters: the 30 asked for are cut to the site's maxlength.
    const QRegularExpression meetsRules(
        QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])(?=(?:.*[0-9]){2})(?=.*[^A-Za-z0-9])[!-~]{20}$"));
    for (const QString& password : passwords) {
        EXPECT_TRUE(meetsRules.match(password).hasMatch()) << password.toStdString();
    }
    // The strength is the one of the site's rules given as rules.
    const ProgramRun bySite =
        m_program.Run({QStringLiteral("--strength"), QStringLiteral("--site=vanguard.com")});
    const ProgramRun byRules =
        m_program.Run({QStringLiteral("--strength"), QStringLiteral("--rules=") + kVanguardRules});
    ASSERT_EQ(bySite.exitCode, 0) << bySite.err.toStdString();
    EXPECT_EQ(bySite.out, byRules.out);

    const ProgramRun sites = m_program.Run({QStringLiteral("--sites")});
    ASSERT_EQ(sites.exitCode, 0);
    // This count and the first two names belong to the shipped catalogue, so they have to be
    // adjusted whenever an update of it changes them.
    EXPECT_EQ(Lines(sites.out).size(), 434);
    EXPECT_TRUE(sites.out.startsWith("163.com\n1800flowers.com\n"))
        << sites.out.left(40).toStdString();
}

// A site without an entry is no error: the run succeeds with a warning. Two sources of rules at
// once are a usage error, although each would be accepted alone.
TEST_F(SiteNamesTest, AnUnlistedSiteGoesOnWithANoteAndRulesBesideASiteAreRefused) {
    const ProgramRun unlisted =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--site=example.org"),
                       QStringLiteral("--count=3")});
    ASSERT_EQ(unlisted.exitCode, 0) << unlisted.err.toStdString();
    EXPECT_EQ(unlisted.err, QByteArray("brindle: warning: example.org is not among the sites with "
                                       "published rules: it needs none, and passwords follow the "
                                       "other settings.\n"));
    EXPECT_EQ(Lines(unlisted.out).size(), 3);

    const ProgramRun both =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--rules=minlength: 8"),
                       QStringLiteral("--site=vanguard.com")});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.err, QByteArray("brindle: --site and --rules cannot be given together: the "
                                   "site's rules take the place of the rules given.\n"));
    EXPECT_EQ(both.out, QByteArray());
}

// Takes the catalogue through three states: one bad entry, which costs that entry alone; a text
// that is not JSON, which fails a run with --site; and a file above the size limit.
TEST_F(SiteNamesTest, ADamagedOrHugeCatalogueIsReadWithCare) {
    // Nine characters, only a and b, never the same twice in a row: just two passwords are
    // possible, so the loop below can name both. They also differ from what the shipped entry
    // gives, which proves that this file was read.
    WriteCatalogue(
        R"({"vanguard.com": {"password-rules": "minlength: 9; maxlength: 9; allowed: [ab]; max-consecutive: 1;"},
                       "broken.example": {"password-rules": "maxlength: many;"}})");
    const ProgramRun damaged =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--site=vanguard.com"),
                       QStringLiteral("--count=2")});
    ASSERT_EQ(damaged.exitCode, 0) << damaged.err.toStdString();
    ASSERT_EQ(Lines(damaged.out).size(), 2);
    for (const QString& password : Lines(damaged.out)) {
        EXPECT_TRUE(password == QStringLiteral("ababababa") ||
                    password == QStringLiteral("babababab"))
            << password.toStdString();
    }
    EXPECT_TRUE(damaged.err.startsWith("brindle: warning: The site rules file "))
        << damaged.err.toStdString();
    // The position counts from 1: "maxlength:" takes ten characters, the space is the eleventh,
    // and "many" begins at the twelfth.
    EXPECT_TRUE(damaged.err.contains(": the entry of \"broken.example\" is left out: The password "
                                     "rules cannot be read at character 12"))
        << damaged.err.toStdString();

    // JSON that breaks off after the colon. Here the run ends with status 1 and prints no
    // passwords, rather than going on without the site's rules as it does for an unlisted site.
    WriteCatalogue("{\"vanguard.com\": ");
    const ProgramRun invalid =
        m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--site=vanguard.com")});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_TRUE(invalid.err.startsWith("brindle: The site rules file ") &&
                invalid.err.contains("password-rules.json cannot be read: "))
        << invalid.err.toStdString();
    EXPECT_EQ(invalid.out, QByteArray());
    // Rules given as rules need no catalogue.
    EXPECT_EQ(m_program.Run({QStringLiteral("--stdout"), QStringLiteral("--rules=minlength: 4")})
                  .exitCode,
              0);

    QFile huge(m_program.FilePath(QStringLiteral("SiteRules/password-rules.json")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One byte above 4 MiB, that is 4,194,305. Resizing the emptied file fills it with zero bytes,
    // so no large buffer is needed.
    ASSERT_TRUE(huge.resize(4 * 1024 * 1024 + 1));
    huge.close();
    const ProgramRun tooLarge = m_program.Run({QStringLiteral("--sites")});
    EXPECT_EQ(tooLarge.exitCode, 1);
    // Zero bytes are not JSON either; the message must give the size as the reason, not a parse
    // error.
    EXPECT_TRUE(tooLarge.err.endsWith("it is larger than 4 MiB\n")) << tooLarge.err.toStdString();
    EXPECT_EQ(tooLarge.out, QByteArray());
}

} // namespace
