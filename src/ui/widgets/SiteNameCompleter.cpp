#include "ui/widgets/SiteNameCompleter.h"

#include "siterules/SiteCatalogue.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>

namespace {

// Fills the completer the first time the field is entered or typed into, not while the
// window is built: reading and checking the collection costs milliseconds that the
// window's start need not pay.
class SiteNamesOnFirstUse final : public QObject {
public:
    SiteNamesOnFirstUse(QLineEdit& field, QStringListModel& names)
        : QObject(&field), m_names(names) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn || type == QEvent::KeyPress || type == QEvent::InputMethod) {
            watched->removeEventFilter(this);
            try {
                m_names.setStringList(InstalledSiteCatalogue()->Domains());
            } catch (const SiteCatalogueError&) {
                // Nothing to offer; the field says why once a site is typed.
            }
            deleteLater();
        }
        return false;
    }

private:
    QStringListModel& m_names;
};

} // namespace

void OfferSiteNames(QLineEdit& field) {
    auto* completer = new QCompleter(&field);
    completer->setObjectName(QStringLiteral("Completer_SiteNames"));
    auto* names = new QStringListModel(completer);
    completer->setModel(names);
    // People type "Vanguard" as often as "vanguard"; the list is sorted, so it is searched fast.
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    field.setCompleter(completer);
    field.installEventFilter(new SiteNamesOnFirstUse(field, *names));
}
