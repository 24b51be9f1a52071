/*
 * Sorts the text by elimination: blank first, then anything that names no site, which counts as
 * rules. Only a site's name reaches the catalogue, and a catalogue failure comes back as a kind
 * with its message.
 */
#include "siterules/RulesField.h"

#include "siterules/SiteAddress.h"
#include "siterules/SiteCatalogue.h"

RulesField ReadRulesField(const QString& text) {
    using Kind = RulesFieldKind;
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<QString> domain = SiteDomainOf(text);
    if (!domain) {
        return {Kind::Rules, {}, text, {}};
    }
    try {
        if (const std::optional<SiteCatalogue::Site> site =
                InstalledSiteCatalogue()->Find(*domain)) {
            return {Kind::ListedSite, site->Domain, site->Rules, {}};
        }
        return {Kind::UnlistedSite, *domain, {}, {}};
    } catch (const SiteCatalogueError& error) {
        return {Kind::NoCatalogue, *domain, {}, error.Message()};
    }
}
