/*
 * Runs zbarimg on an image file to collect a QR code's bytes, and turns half-block text into a
 * binary PGM in memory. Neither function calls the other: decoding wants a file name, so a caller
 * must save the image first. Both record trouble as non-fatal GoogleTest failures and still
 * return.
 */
#include "QrDecoding.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

QByteArray DecodedQrCode(const QString& imageFile) {
    QProcess zbarimg;
    // The settings apply in order: every symbology goes off, then QR alone comes back on.
    zbarimg.start(QStringLiteral("zbarimg"),
                  {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                   QStringLiteral("-Sqrcode.enable"), QStringLiteral("-Sbinary"), imageFile});
    if (!zbarimg.waitForFinished(30000)) {
        ADD_FAILURE() << "zbarimg did not finish: " << zbarimg.errorString().toStdString();
        return {};
    }
    return zbarimg.readAllStandardOutput();
}

QByteArray HalfBlocksAsImage(const QString& text, int scale) {
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype columns = lines.value(0).size();
    const qsizetype width = columns * scale;
    // Two lines of 5 characters at scale 4 give 20 by 16 pixels.
    const qsizetype height = lines.size() * 2 * scale;
    QByteArray image = QStringLiteral("P5\n%1 %2\n255\n").arg(width).arg(height).toLatin1();
    for (const QString& line : lines) {
        EXPECT_EQ(line.size(), columns) << "lines of unequal length";
        // The upper band comes first, so U+2580 is dark in the first pass and light in the second.
        for (const bool upperHalf : {true, false}) {
            QByteArray row;
            for (const QChar character : line) {
                const bool dark = character == QChar(0x2588) ||
                                  character == (upperHalf ? QChar(0x2580) : QChar(0x2584));
                EXPECT_TRUE(character == QChar(0x2588) || character == QChar(0x2580) ||
                            character == QChar(0x2584) || character == QLatin1Char(' '))
                    << "not a half block: U+" << std::hex
                    << static_cast<unsigned>(character.unicode());
                row.append(scale, dark ? '\0' : '\xff');
            }
            for (int copy = 0; copy < scale; ++copy) {
                image.append(row);
            }
        }
    }
    return image;
}
