#pragma once
// A QR code as text for a terminal: each character holds two modules one above the
// other, drawn with the upper half, lower half and full block, inside a quiet zone.

#include "qr/QrCode.h"

#include <QString>

// One line per two rows of modules, each ending in a line feed. A dark module is
// drawn in the terminal's foreground and a light one left as its background, so
// the code reads as printed on a terminal of dark text on a light background.
QString HalfBlockText(const QrCode& code);
