// A site's name or address reduced to its domain, and the texts that are no site.

#include "siterules/SiteAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* name;
    const char* text;
    const char* domain; // nullptr: no site
};

class SiteAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(SiteAddressTest, GivesTheDomainOrNothing) {
    const std::optional<QString> domain = SiteDomainOf(QString::fromUtf8(GetParam().text));
    if (GetParam().domain == nullptr) {
        EXPECT_EQ(domain, std::nullopt) << domain.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(domain, QString::fromUtf8(GetParam().domain));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteAddressTest,
    testing::Values(
        AddressCase{"Domain", "vanguard.com", "vanguard.com"},
        AddressCase{"Subdomain", "login.vanguard.com", "login.vanguard.com"},
        AddressCase{"AddressWithPath", "https://login.vanguard.com/x", "login.vanguard.com"},
        AddressCase{"SchemePortPathQueryFragment",
                    "https://login.vanguard.com:8443/a/b?next=/c#top", "login.vanguard.com"},
        AddressCase{"UpperCase", "HTTPS://Login.VANGUARD.com/", "login.vanguard.com"},
        AddressCase{"UserInfo", "ftp://me:secret@vanguard.com/", "vanguard.com"},
        AddressCase{"TrailingDot", "vanguard.com.", "vanguard.com"},
        AddressCase{"PortWithoutScheme", "vanguard.com:443", "vanguard.com"},
        AddressCase{"PathWithoutScheme", "vanguard.com/login", "vanguard.com"},
        AddressCase{"Blanks around", "  vanguard.com\t", "vanguard.com"},
        AddressCase{"InternationalName", "https://b\u00fccher.example/", "xn--bcher-kva.example"},
        AddressCase{"RuleWithNumber", "minlength:8", nullptr},
        AddressCase{"RuleWithClass", "required:upper", nullptr},
        AddressCase{"RuleWithBrackets", "required:[-.]", nullptr},
        AddressCase{"RulesText", "minlength: 8; required: digit", nullptr},
        AddressCase{"OneLabel", "localhost", nullptr},
        AddressCase{"PortNotDigits", "vanguard.com:https", nullptr},
        AddressCase{"Underscore", "my_site.com", nullptr},
        AddressCase{"HyphenAtEdge", "-vanguard.com", nullptr},
        AddressCase{"EmptyLabel", "vanguard..com", nullptr}, AddressCase{"Blank", "   ", nullptr},
        AddressCase{"SchemeOnly", "https://", nullptr}),
    [](const testing::TestParamInfo<AddressCase>& row) {
        std::string name = row.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST(SiteAddressBoundTest, ALongTextIsNoSite) {
    const QString longPath =
        QStringLiteral("https://vanguard.com/") + QString(5000, QLatin1Char('a'));
    EXPECT_EQ(SiteDomainOf(longPath), std::nullopt);
    const QString longLabel = QString(64, QLatin1Char('a')) + QStringLiteral(".com");
    EXPECT_EQ(SiteDomainOf(longLabel), std::nullopt);
    const QString longestLabel = QString(63, QLatin1Char('a')) + QStringLiteral(".com");
    EXPECT_EQ(SiteDomainOf(longestLabel), longestLabel);
}

} // namespace
