#pragma once
// What the "Site rules" field and the PasswordRules key hold: the rules in the
// passwordrules form, or a site's name or address whose published rules apply. The
// one reading of that text, for the window, the command line and the generator.
//
// The text names a site when it reads as a domain or an address (SiteDomainOf): no
// blank or ';', and a host of two or more labels with at most a port number. No rules
// text that does anything reads so: a known rule's name has no dot, so what does
// ("example.com:443", "https://example.com") is one unknown rule, which rules ignore.

#include <QString>

enum class RulesFieldKind {
    Blank,        // no rules
    Rules,        // a rules text, taken as it stands
    ListedSite,   // a site the catalogue lists: its rules apply
    UnlistedSite, // a site the catalogue does not list: no rules apply
    NoCatalogue,  // a site, and the catalogue cannot be read
};

struct RulesField {
    RulesFieldKind Kind = RulesFieldKind::Blank;
    QString Site;    // the listed domain (ListedSite) or the site's domain (UnlistedSite)
    QString Rules;   // the rules that apply; empty when none do
    QString Problem; // NoCatalogue: why the catalogue cannot be read
};

// Reads the text; the catalogue (InstalledSiteCatalogue) is read only for a site.
RulesField ReadRulesField(const QString& text);
