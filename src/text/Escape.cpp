#include "text/Escape.h"

namespace {

// The bidirectional formatting characters (marks, embeddings, overrides, isolates)
// and the line and paragraph separators: a terminal would reorder or break the
// message around them, showing another name than the one meant.
bool IsShownAsCodePoint(char16_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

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
            escaped += QStringLiteral("\\x") +
                       QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else if (IsShownAsCodePoint(code)) {
            escaped += QStringLiteral("\\u") +
                       QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return escaped;
}
