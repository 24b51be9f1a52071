#pragma once
// Reads QR codes back the way a phone would, with zbarimg, so a test states the
// text a scanner gets from an image, and draws the terminal's half blocks as one.

#include <QByteArray>
#include <QString>

// The bytes of the one QR code in an image file, exactly as encoded (zbarimg's
// binary output, no character set guessed); empty when none is found.
QByteArray DecodedQrCode(const QString& imageFile);

// The half-block text as a grey map (PGM) of scale pixels per half character: each
// character one module wide and two high, drawn in black on white as on a terminal
// of dark text on a light background. Lines must be of equal length.
QByteArray HalfBlocksAsImage(const QString& text, int scale);
