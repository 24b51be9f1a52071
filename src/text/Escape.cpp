/*
 * Copies a text unit by unit and puts visible escapes in place of control characters; as a
 * backslash is kept, the result cannot be reliably turned back.
 */
#include "text/Escape.h"

QString EscapeControlCharacters(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t') {
            escaped += QStringLiteral("\\t");
        } else if (code == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (code == u'\r') {
            escaped += QStringLiteral("\\r");
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            // Padded to two digits: code 7 becomes \x07, and 0x9B becomes \x9B.
            escaped += QStringLiteral("\\x") +
                       QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return escaped;
}
