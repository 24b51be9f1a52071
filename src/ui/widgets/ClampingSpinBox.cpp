#include "ui/widgets/ClampingSpinBox.h"

#include <algorithm>
#include <limits>

std::optional<qlonglong> ClampingSpinBox::TypedNumber(const QString& text) const {
    QString digits = text;
    if (!prefix().isEmpty() && digits.startsWith(prefix())) {
        digits.remove(0, prefix().size());
    }
    if (!suffix().isEmpty() && digits.endsWith(suffix())) {
        digits.chop(suffix().size());
    }
    digits = digits.trimmed();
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
        // More digits than any integer holds: beyond the upper limit all the same.
        return std::numeric_limits<qlonglong>::max();
    }
    return number;
}

QValidator::State ClampingSpinBox::validate(QString& input, int& pos) const {
    if (const std::optional<qlonglong> number = TypedNumber(input);
        number && (*number < minimum() || *number > maximum())) {
        return QValidator::Acceptable; // taken as the nearest limit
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
