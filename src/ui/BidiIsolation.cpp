/*
 * Puts a text between an opening isolate mark and the closing one, so its characters are ordered
 * apart from their surroundings; the wrapped text is two UTF-16 units longer, even when it was
 * empty.
 */
#include "ui/BidiIsolation.h"

#include <QGuiApplication>

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

} // namespace

QString IsolatedLeftToRight(const QString& text) {
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString IsolatedByFirstStrong(const QString& text) {
    return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString IsolatedWhenRightToLeft(const QString& text) {
    return QGuiApplication::isRightToLeft() ? IsolatedByFirstStrong(text) : text;
}
