/*
 * Loads a JSON file into a table from domain to rules text, finds a site in it by walking up from
 * the full name to its parents, and keeps one loaded table for the whole process. Each entry is
 * checked on loading, so a bad one costs a warning and not the file. The process-wide slot
 * remembers the outcome of the first read, success or failure, until another file is set.
 */
#include "siterules/SiteCatalogue.h"

#include "files/OutsideFile.h"
#include "parameters/GenerationError.h"
#include "siterules/SiteAddress.h"
#include "siterules/SiteRules.h"
#include "text/CodePoints.h"
#include "text/Escape.h"
#include "text/FileNames.h"
#include "text/Warnings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <mutex>
#include <variant>

namespace {

const QString kRulesKey = QStringLiteral("password-rules");

// Why an entry cannot be used, or nothing when it can.
std::optional<QString> EntryProblem(const QString& domain, const QJsonValue& entry) {
    // The key must equal its own reduced form. Find looks up reduced names only, so a key such as
    // "Example.com" could never be found.
    if (SiteDomainOf(domain) != domain) {
        return QStringLiteral("it is no domain in lower case");
    }
    if (!entry.isObject() || !entry.toObject().value(kRulesKey).isString()) {
        return QStringLiteral("it has no \"%1\" text").arg(kRulesKey);
    }
    const QString rules = entry.toObject().value(kRulesKey).toString();
    if (HasControlCharacters(rules)) {
        return QStringLiteral("its rules hold a control character");
    }
    try {
        // Parsed only to see whether it throws; the catalogue keeps the text, not the parsed
        // rules.
        ParseSiteRules(rules);
    } catch (const GenerationError& error) {
        return error.Message();
    }
    return std::nullopt;
}

struct Installed {
    // Guards both members below, which have to change together.
    std::mutex Mutex;
    QString FileName;
    // Nothing until first read; then the catalogue or why it cannot be used.
    std::variant<std::monostate, std::shared_ptr<const SiteCatalogue>, QString> Read;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

} // namespace

SiteCatalogue SiteCatalogue::FromBytes(const QByteArray& bytes, const QString& fileName) {
    const QString name = PrintableFileName(fileName);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The parser counts bytes from 0, the message from 1.
        throw SiteCatalogueError(
            QStringLiteral("The site rules file %1 cannot be read: %2 at byte %3.")
                .arg(name, parseError.errorString())
                .arg(parseError.offset + 1));
    }
    if (!document.isObject()) {
        throw SiteCatalogueError(
            QStringLiteral("The site rules file %1 cannot be read: it holds no object of sites.")
                .arg(name));
    }
    SiteCatalogue catalogue;
    const QJsonObject sites = document.object();
    for (auto site = sites.begin(); site != sites.end(); ++site) {
        if (const std::optional<QString> problem = EntryProblem(site.key(), site.value())) {
            Warn(QStringLiteral("The site rules file %1: the entry of \"%2\" is left out: %3")
                     .arg(name, EscapeControlCharacters(site.key()), *problem));
            continue;
        }
        catalogue.m_rules.insert(site.key(), site.value().toObject().value(kRulesKey).toString());
    }
    return catalogue;
}

SiteCatalogue SiteCatalogue::FromFile(const QString& fileName) {
    try {
        // A read failure is rethrown as SiteCatalogueError, so InstalledSiteCatalogue can catch
        // and remember it like a parse failure.
        return FromBytes(ReadOutsideFile(fileName, kMaximalSiteCatalogueSize), fileName);
    } catch (const FileReadError& error) {
        throw SiteCatalogueError(error.Message());
    }
}

std::optional<SiteCatalogue::Site> SiteCatalogue::Find(const QString& nameOrAddress) const {
    const std::optional<QString> domain = SiteDomainOf(nameOrAddress);
    if (!domain) {
        return std::nullopt;
    }
    // Longest first: each step drops the leftmost label.
    for (QStringView suffix = *domain;;) {
        // "login.example.com" is tried whole, then as "example.com", then as "com"; the first hit
        // is therefore the most specific entry.
        const auto found = m_rules.constFind(suffix.toString());
        if (found != m_rules.cend()) {
            return Site{found.key(), found.value()};
        }
        const qsizetype dot = suffix.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            return std::nullopt;
        }
        // The view points into domain, which outlives the loop, so only the lookup makes a copy.
        suffix = suffix.mid(dot + 1);
    }
}

QStringList SiteCatalogue::Domains() const {
    QStringList domains = m_rules.keys();
    // The hash gives its keys in no fixed order.
    domains.sort();
    return domains;
}

void SetSiteCatalogueFile(const QString& fileName) {
    Installed& installed = TheInstalled();
    const std::lock_guard lock(installed.Mutex);
    installed.FileName = fileName;
    // Catalogues already handed out stay valid, since their holders share ownership.
    installed.Read = std::monostate();
}

QString SiteCatalogueFile() {
    Installed& installed = TheInstalled();
    const std::lock_guard lock(installed.Mutex);
    return installed.FileName;
}

std::shared_ptr<const SiteCatalogue> InstalledSiteCatalogue() {
    Installed& installed = TheInstalled();
    // Held during the file read too, so threads that arrive together wait for one read instead of
    // each starting their own.
    const std::lock_guard lock(installed.Mutex);
    if (std::holds_alternative<std::monostate>(installed.Read)) {
        try {
            if (installed.FileName.isEmpty()) {
                // Thrown inside the try so that a missing name is remembered in the same way as an
                // unusable file.
                throw SiteCatalogueError(
                    QStringLiteral("No site rules file is known to this run."));
            }
            installed.Read =
                std::make_shared<const SiteCatalogue>(SiteCatalogue::FromFile(installed.FileName));
        } catch (const SiteCatalogueError& error) {
            // Keeping the message means later calls fail at once with the same text and do not
            // read the file again.
            installed.Read = error.Message();
        }
    }
    if (const auto* problem = std::get_if<QString>(&installed.Read)) {
        throw SiteCatalogueError(*problem);
    }
    return std::get<std::shared_ptr<const SiteCatalogue>>(installed.Read);
}
