#include "qr/HalfBlocks.h"

QString HalfBlockText(const QrCode& code) {
    const QChar upper(0x2580); // ▀
    const QChar lower(0x2584); // ▄
    const QChar full(0x2588);  // █
    const QChar none(QLatin1Char(' '));
    const int first = -kQrQuietZone;
    const int end = code.Size() + kQrQuietZone;
    QString text;
    // The row below the last, when the count is odd, is light: more quiet zone.
    for (int y = first; y < end; y += 2) {
        for (int x = first; x < end; ++x) {
            const bool top = code.IsDark(x, y);
            const bool bottom = y + 1 < end && code.IsDark(x, y + 1);
            text.append(top ? (bottom ? full : upper) : (bottom ? lower : none));
        }
        text.append(QLatin1Char('\n'));
    }
    return text;
}
