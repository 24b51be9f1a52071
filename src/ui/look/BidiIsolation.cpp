/*
 * Wraps a text in invisible Unicode direction characters, an isolate pair or the same mark on both
 * sides.
 */
#include "ui/look/BidiIsolation.h"

#include <QGuiApplication>

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr char16_t kLeftToRightMark = 0x200E;
constexpr char16_t kRightToLeftMark = 0x200F;

QString Between(char16_t mark, const QString& text) {
    return QChar(mark) + text + QChar(mark);
}

} // namespace

QString IsolatedLeftToRight(const QString& text) {
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString MarkedLeftToRight(const QString& text) {
    return Between(kLeftToRightMark, text);
}

QString MarkedWhenRightToLeft(const QString& text) {
    if (!QGuiApplication::isRightToLeft()) {
        return text;
    }
    // An Arabic name gets right-to-left marks, an English one left-to-right marks, as does a text
    // without strong characters.
    return Between(text.isRightToLeft() ? kRightToLeftMark : kLeftToRightMark, text);
}
