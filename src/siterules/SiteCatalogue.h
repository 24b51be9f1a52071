#pragma once
// The published rules of sites, by domain: a JSON file of the form
// {"example.com": {"password-rules": "minlength: 8; required: digit;"}, ...}, as
// password managers share it. The program ships one beside itself; a newer copy of
// the same form may replace it. A site the file does not list needs no rules.

#include "text/UserError.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A catalogue file that cannot be used at all; the message names the file.
class SiteCatalogueError final : public UserError {
public:
    using UserError::UserError;
};

// Far above the 64 KiB of the published file.
inline constexpr qint64 kMaximalSiteCatalogueSize = 4 * 1024 * 1024;

class SiteCatalogue final {
public:
    struct Site {
        QString Domain; // as listed
        QString Rules;  // its passwordrules text
    };

    SiteCatalogue() = default;
    // Reads the file's bytes (fileName only names it in messages). Throws
    // SiteCatalogueError when they are not JSON or hold no object; an entry that is
    // no domain, holds no "password-rules" text or rules that cannot be read is left
    // out with a warning naming its domain.
    static SiteCatalogue FromBytes(const QByteArray& bytes, const QString& fileName);
    // The same from a regular file of at most kMaximalSiteCatalogueSize bytes.
    static SiteCatalogue FromFile(const QString& fileName);

    // The site whose domain is the longest listed suffix of the name's domain on a
    // label boundary: "login.example.com" finds "example.com", "notexample.com" does
    // not. Nothing for a text that is no name (SiteDomainOf) or a site not listed.
    std::optional<Site> Find(const QString& nameOrAddress) const;
    // Every listed domain, sorted.
    QStringList Domains() const;

private:
    QHash<QString, QString> m_rules; // by domain
};

// The catalogue the program reads: the file set here (at start-up, the one beside
// the executable), read once on first use and kept. Setting a file forgets the one
// read before.
void SetSiteCatalogueFile(const QString& fileName);
QString SiteCatalogueFile();
// Throws SiteCatalogueError, each time, when the file cannot be used.
std::shared_ptr<const SiteCatalogue> InstalledSiteCatalogue();
