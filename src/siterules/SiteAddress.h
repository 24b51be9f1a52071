#pragma once
// A site named the way people name one: a domain ("login.example.com") or an
// address ("https://user@Login.Example.com:443/sign-in?next=/"), reduced to the
// domain it is about, so that both find the same published rules.

#include <QString>
#include <optional>

// The domain of a name or address: lower case, without its scheme, user info, port,
// path, query, fragment or trailing dot, international names in their ASCII form.
// Nothing when the text is no such name: blank, holding a blank or ';' (a rules
// text), a host of fewer than two labels, a label that is not letters, digits and
// inner hyphens, or a port that is not digits. So "minlength: 8" or
// "required:upper" is never taken for a site.
std::optional<QString> SiteDomainOf(const QString& text);
