#include "ui/widgets/SiteNameCompleter.h"

#include "siterules/SiteCatalogue.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

void OfferSiteNames(QLineEdit& field) {
    QStringList domains;
    try {
        domains = InstalledSiteCatalogue()->Domains();
    } catch (const SiteCatalogueError&) {
        return;
    }
    auto* completer = new QCompleter(domains, &field);
    completer->setObjectName(QStringLiteral("Completer_SiteNames"));
    // People type "Vanguard" as often as "vanguard"; the list is sorted, so it is searched fast.
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    field.setCompleter(completer);
}
