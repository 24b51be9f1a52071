#include "ui/widgets/ClampingSpinBox.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

// The length of a leading minus as typed: ASCII, the typographic one, or the
// locale's own (Arabic's holds a direction mark), 0 when there is none.
qsizetype MinusLength(const QString& text, const QLocale& locale) {
    const QString own = locale.negativeSign();
    if (!own.isEmpty() && text.startsWith(own)) {
        return own.size();
    }
    return text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212)) ? 1 : 0;
}

} // namespace

QString ClampingSpinBox::Digits(const QString& text) const {
    QString digits = text;
    if (!prefix().isEmpty() && digits.startsWith(prefix())) {
        digits.remove(0, prefix().size());
    }
    if (!suffix().isEmpty() && digits.endsWith(suffix())) {
        digits.chop(suffix().size());
    }
    return digits.trimmed();
}

bool ClampingSpinBox::IsBareMinus(const QString& text) const {
    const QString digits = Digits(text);
    const qsizetype minus = MinusLength(digits, locale());
    return minus > 0 && minus == digits.size();
}

std::optional<qlonglong> ClampingSpinBox::TypedNumber(const QString& text) const {
    QString digits = Digits(text);
    const qsizetype minus = MinusLength(digits, locale());
    const bool negative = minus > 0;
    digits.remove(0, minus);
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar character : std::as_const(digits)) {
        if (!character.isDigit()) {
            return std::nullopt; // signs, separators and letters are the base class's
        }
    }
    bool ok = false;
    qlonglong number = locale().toLongLong(digits, &ok);
    if (!ok) {
        number = digits.toLongLong(&ok);
    }
    if (!ok) {
        // More digits than any integer holds: beyond either limit all the same.
        return negative ? std::numeric_limits<qlonglong>::min()
                        : std::numeric_limits<qlonglong>::max();
    }
    return negative ? -number : number;
}

QValidator::State ClampingSpinBox::validate(QString& input, int& pos) const {
    if (const std::optional<qlonglong> number = TypedNumber(input);
        number && (*number < minimum() || *number > maximum())) {
        return QValidator::Acceptable; // taken as the nearest limit
    }
    if (IsBareMinus(input)) {
        return QValidator::Intermediate; // a plain spin box drops it when nothing is below 0
    }
    return QSpinBox::validate(input, pos);
}

void ClampingSpinBox::fixup(QString& input) const {
    if (TypedNumber(input)) {
        input = textFromValue(valueFromText(input));
        return;
    }
    QSpinBox::fixup(input);
}

int ClampingSpinBox::valueFromText(const QString& text) const {
    if (const std::optional<qlonglong> number = TypedNumber(text)) {
        return static_cast<int>(std::clamp<qlonglong>(*number, minimum(), maximum()));
    }
    return QSpinBox::valueFromText(text);
}
