// The catalogue of sites' published rules: the suffix rule, the file read as any
// outside file, damaged entries left out by name, and the file the program ships.

#include "siterules/SiteCatalogue.h"

#include "TempFolder.h"
#include "files/OutsideFile.h"
#include "siterules/RulesField.h"
#include "text/Warnings.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kShipped = QStringLiteral(BRINDLE_SITE_RULES_FILE);

// Warnings of the calls made while it lives.
class CollectedWarnings {
public:
    CollectedWarnings() {
        SetWarningSink([this](const QString& message) { m_messages.append(message); });
    }
    ~CollectedWarnings() { SetWarningSink({}); }
    const QStringList& Messages() const { return m_messages; }

private:
    QStringList m_messages;
};

SiteCatalogue SmallCatalogue() {
    return SiteCatalogue::FromBytes(R"({
        "vanguard.com": {"password-rules": "minlength: 8; required: digit;"},
        "login.example.com": {"password-rules": "required: upper;"},
        "example.co.uk": {"password-rules": "maxlength: 12;"}
    })",
                                    QStringLiteral("rules.json"));
}

struct SuffixCase {
    const char* name;
    const char* typed;
    const char* found; // nullptr: not listed
};

class SiteSuffixTest : public testing::TestWithParam<SuffixCase> {};

TEST_P(SiteSuffixTest, TheLongestListedSuffixOnALabelBoundaryWins) {
    const std::optional<SiteCatalogue::Site> site =
        SmallCatalogue().Find(QString::fromUtf8(GetParam().typed));
    if (GetParam().found == nullptr) {
        EXPECT_EQ(site, std::nullopt) << site->Domain.toStdString();
        return;
    }
    ASSERT_TRUE(site);
    EXPECT_EQ(site->Domain, QString::fromUtf8(GetParam().found));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteSuffixTest,
    testing::Values(
        SuffixCase{"Itself", "vanguard.com", "vanguard.com"},
        SuffixCase{"Subdomain", "login.vanguard.com", "vanguard.com"},
        SuffixCase{"DeepSubdomain", "a.b.c.vanguard.com", "vanguard.com"},
        SuffixCase{"NotOnALabelBoundary", "notvanguard.com", nullptr},
        SuffixCase{"ListedOnlyAsSubdomain", "example.com", nullptr},
        SuffixCase{"BelowTheListedSubdomain", "eu.login.example.com", "login.example.com"},
        SuffixCase{"SiblingOfTheListedSubdomain", "mail.example.com", nullptr},
        SuffixCase{"ListedDomainAsAPrefix", "vanguard.com.evil.org", nullptr},
        SuffixCase{"AddressWithSchemePortAndPath", "https://Login.Vanguard.COM:8443/x?y#z",
                   "vanguard.com"},
        SuffixCase{"UserInfoAndTrailingDot", "http://me@www.example.co.uk./", "example.co.uk"},
        SuffixCase{"RulesText", "required: digit", nullptr}),
    [](const testing::TestParamInfo<SuffixCase>& row) { return std::string(row.param.name); });

TEST(SiteCatalogueTest, DamagedEntriesAreLeftOutNamingTheirDomain) {
    const CollectedWarnings warnings;
    const SiteCatalogue catalogue = SiteCatalogue::FromBytes(R"({
        "good.com": {"password-rules": "minlength: 8;"},
        "norules.com": {"rules": "minlength: 8;"},
        "number.com": {"password-rules": 8},
        "plain.com": "minlength: 8;",
        "broken.com": {"password-rules": "minlength: eight;"},
        "Upper.com": {"password-rules": "minlength: 8;"},
        "https://address.com/": {"password-rules": "minlength: 8;"},
        "control.com": {"password-rules": "minlength: 8;\u0007"}
    })",
                                                             QStringLiteral("/x/rules.json"));
    EXPECT_EQ(catalogue.Domains(), QStringList({QStringLiteral("good.com")}));
    const QString prefix = QStringLiteral("The site rules file /x/rules.json: the entry of ");
    EXPECT_EQ(
        warnings.Messages(),
        QStringList({
            prefix + QStringLiteral("\"Upper.com\" is left out: it is no domain in lower case"),
            prefix + QStringLiteral("\"broken.com\" is left out: The password rules cannot be "
                                    "read at character 12 (\"eight;\"): a whole number of 0 "
                                    "or more is expected."),
            prefix + QStringLiteral("\"control.com\" is left out: its rules hold a control "
                                    "character"),
            prefix + QStringLiteral("\"https://address.com/\" is left out: it is no domain in "
                                    "lower case"),
            prefix + QStringLiteral("\"norules.com\" is left out: it has no "
                                    "\"password-rules\" text"),
            prefix + QStringLiteral("\"number.com\" is left out: it has no "
                                    "\"password-rules\" text"),
            prefix + QStringLiteral("\"plain.com\" is left out: it has no "
                                    "\"password-rules\" text"),
        }));
}

TEST(SiteCatalogueTest, AFileThatIsNoCatalogueIsRefusedWithAMessage) {
    const struct {
        QByteArray bytes;
        const char* message;
    } table[]{
        {"{\"a.com\": {\"password-rules\": \"minlength: 8;\"}",
         "The site rules file r.json cannot be read: unterminated object at byte 46."},
        {"[\"a.com\"]", "The site rules file r.json cannot be read: it holds no object of sites."},
        {"", "The site rules file r.json cannot be read: illegal value at byte 1."},
    };
    for (const auto& row : table) {
        try {
            SiteCatalogue::FromBytes(row.bytes, QStringLiteral("r.json"));
            ADD_FAILURE() << "read: " << row.bytes.toStdString();
        } catch (const SiteCatalogueError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(row.message));
        }
    }
}

TEST(SiteCatalogueTest, AHugeFileOrOneThatIsNoRegularFileIsRefused) {
    TempFolder folder;
    QFile huge(folder.FilePath(QStringLiteral("huge.json")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(kMaximalSiteCatalogueSize + 1));
    huge.close();
    const QString fifo = folder.FilePath(QStringLiteral("fifo.json"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString file;
        QString reason;
    } table[]{
        {huge.fileName(), QStringLiteral("it is larger than 4 MiB")},
        {fifo, QStringLiteral("it is a named pipe, not a regular file")},
        {folder.FilePath(QStringLiteral("none.json")), QString()},
    };
    for (const auto& row : table) {
        try {
            SiteCatalogue::FromFile(row.file);
            ADD_FAILURE() << "read: " << row.file.toStdString();
        } catch (const SiteCatalogueError& error) {
            EXPECT_TRUE(error.Message().contains(row.file)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().endsWith(row.reason)) << error.Message().toStdString();
        }
    }
    // A newer copy of the same form takes the shipped one's place.
    folder.Write(QStringLiteral("newer.json"),
                 R"({"new.example": {"password-rules": "minlength: 30;"}})");
    EXPECT_EQ(SiteCatalogue::FromFile(folder.FilePath(QStringLiteral("newer.json"))).Domains(),
              QStringList({QStringLiteral("new.example")}));
}

TEST(SiteCatalogueTest, TheShippedFileListsEverySiteWithoutAWarning) {
    const CollectedWarnings warnings;
    const SiteCatalogue catalogue = SiteCatalogue::FromFile(kShipped);
    EXPECT_EQ(warnings.Messages(), QStringList());
    const QStringList domains = catalogue.Domains();
    EXPECT_EQ(domains.size(), 434);
    EXPECT_EQ(domains.first(), QStringLiteral("163.com"));
    const std::optional<SiteCatalogue::Site> vanguard =
        catalogue.Find(QStringLiteral("https://login.vanguard.com/x"));
    ASSERT_TRUE(vanguard);
    EXPECT_EQ(vanguard->Domain, QStringLiteral("vanguard.com"));
    EXPECT_EQ(vanguard->Rules, QStringLiteral("minlength: 8; maxlength: 20; required: lower; "
                                              "required: upper; required: digit; required: "
                                              "digit; required: special;"));
}

// The field's text read as rules, as a listed site, as a site that needs none, or as a
// site while the catalogue cannot be read; the catalogue is read only for a site.
TEST(RulesFieldTest, TellsASiteFromRulesAndLooksItUp) {
    TempFolder folder;
    folder.Write(QStringLiteral("rules.json"),
                 R"({"vanguard.com": {"password-rules": "minlength: 8;"}})");
    SetSiteCatalogueFile(folder.FilePath(QStringLiteral("rules.json")));
    using Kind = RulesFieldKind;
    const struct {
        const char* text;
        Kind kind;
        const char* site;
        const char* rules;
    } table[]{
        {"", Kind::Blank, "", ""},
        {"minlength: 12", Kind::Rules, "", "minlength: 12"},
        {"minlength:12", Kind::Rules, "", "minlength:12"},
        {"Login.Vanguard.com", Kind::ListedSite, "vanguard.com", "minlength: 8;"},
        {"https://www.example.org/", Kind::UnlistedSite, "www.example.org", ""},
    };
    for (const auto& row : table) {
        const RulesField field = ReadRulesField(QString::fromUtf8(row.text));
        EXPECT_EQ(field.Kind, row.kind) << row.text;
        EXPECT_EQ(field.Site, QString::fromUtf8(row.site)) << row.text;
        EXPECT_EQ(field.Rules, QString::fromUtf8(row.rules)) << row.text;
    }
    // Read once and kept: a change of the file is seen once the file is set again.
    folder.Write(QStringLiteral("rules.json"), "not json");
    EXPECT_EQ(ReadRulesField(QStringLiteral("vanguard.com")).Kind, Kind::ListedSite);
    SetSiteCatalogueFile(folder.FilePath(QStringLiteral("rules.json")));
    EXPECT_EQ(ReadRulesField(QStringLiteral("minlength: 8")).Kind, Kind::Rules);
    const RulesField broken = ReadRulesField(QStringLiteral("vanguard.com"));
    EXPECT_EQ(broken.Kind, Kind::NoCatalogue);
    EXPECT_EQ(broken.Problem, QStringLiteral("The site rules file %1 cannot be read: illegal value "
                                             "at byte 2.")
                                  .arg(folder.FilePath(QStringLiteral("rules.json"))));
    SetSiteCatalogueFile(QString());
}

} // namespace
