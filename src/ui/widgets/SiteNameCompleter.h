#pragma once
// The domains whose published rules are known, offered as a site's name is typed
// into a field that also takes rules (the "Site rules:" field).

class QLineEdit;

// Attaches a completer of the installed catalogue's domains, read when the field is
// first entered or typed into; it offers nothing when the catalogue cannot be read
// (the field says why once a site is typed).
void OfferSiteNames(QLineEdit& field);
