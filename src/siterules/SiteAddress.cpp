/*
 * Reduces a name or address to its bare domain by cutting parts off one working copy, then checks
 * what is left label by label. The cuts depend on their order: the path goes before the user info
 * and the port, so an '@' or ':' in a path or query is never taken for either.
 */
#include "siterules/SiteAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace {

// Far above any real address; a longer text is no site's name.
constexpr qsizetype kMaximalAddressLength = 4096;
constexpr qsizetype kMaximalDomainLength = 253;
constexpr qsizetype kMaximalLabelLength = 63;

bool IsLabel(const QString& label) {
    if (label.isEmpty() || label.size() > kMaximalLabelLength ||
        label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-'))) {
        return false;
    }
    return std::all_of(label.begin(), label.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
    });
}

bool IsDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

std::optional<QString> SiteDomainOf(const QString& text) {
    QString host = text.trimmed();
    if (host.isEmpty() || host.size() > kMaximalAddressLength ||
        std::any_of(host.begin(), host.end(),
                    [](QChar c) { return c.isSpace() || c == QLatin1Char(';'); })) {
        return std::nullopt;
    }
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    host.remove(scheme);
    // The path, the query and the fragment are not the site.
    const qsizetype end = host.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0) {
        host.truncate(end);
    }
    // With no '@', lastIndexOf gives -1 and the whole host stays.
    host = host.mid(host.lastIndexOf(QLatin1Char('@')) + 1);
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // IsDigits holds for an empty text, so "example.com:" passes like "example.com".
        if (!IsDigits(QStringView(host).mid(colon + 1))) {
            return std::nullopt;
        }
        host.truncate(colon);
    }
    // "example.com." is the same name written as fully qualified.
    if (host.endsWith(QLatin1Char('.'))) {
        host.chop(1);
    }
    // Must precede the label check, which takes only lower-case ASCII. A name toAce cannot convert
    // comes back empty and is refused below.
    host = QString::fromLatin1(QUrl::toAce(host.toLower()));
    if (host.isEmpty() || host.size() > kMaximalDomainLength) {
        return std::nullopt;
    }
    const QStringList labels = host.split(QLatin1Char('.'));
    // "localhost" fails as a single label, "a..com" by its empty one.
    if (labels.size() < 2 || !std::all_of(labels.begin(), labels.end(), IsLabel)) {
        return std::nullopt;
    }
    return host;
}
