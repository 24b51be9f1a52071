#pragma once
// A spin box that shows a number typed beyond its limits clamped to the nearest
// limit instead of refusing the keystroke that crosses it: typing 5000 where 1000
// is the most gives 1000 (a plain spin box keeps 500), 0 where 1 is the least
// gives 1, and a minus sign the least. The value follows the typing, so a command run before the
// field is left already uses the clamped number; leaving the field shows it.

#include <QSpinBox>
#include <optional>

class ClampingSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;

private:
    // The text without prefix, suffix and surrounding blanks.
    QString Digits(const QString& text) const;
    bool IsBareMinus(const QString& text) const;
    // The whole number the text holds, when it holds nothing else.
    std::optional<qlonglong> TypedNumber(const QString& text) const;
};
