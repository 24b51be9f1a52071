#include "ui/widgets/StrengthLabel.h"

#include "generator/PasswordStrength.h"
#include "i18n/ResourceStrings.h"
#include "ui/look/Contrast.h"
#include "ui/platform/WindowTranslator.h"

#include <QColor>
#include <QPalette>
#include <QSizePolicy>
#include <cmath>

namespace {

// The hue of each quality; the label darkens or lightens it to read well on its
// window's background.
QColor StrengthHue(StrengthQuality quality) {
    switch (quality) {
    case StrengthQuality::Poor:
        return QColor(0xE5, 0x39, 0x35);
    case StrengthQuality::Weak:
        return QColor(0xE0, 0x86, 0x00);
    case StrengthQuality::Good:
        return QColor(0x43, 0xA0, 0x47);
    case StrengthQuality::Excellent:
        return QColor(0x1E, 0x88, 0xE5);
    }
    return {};
}

} // namespace

QColor StrengthColour(StrengthQuality quality, const QPalette& palette) {
    return ReadableOn(StrengthHue(quality), palette.color(QPalette::Window));
}

StrengthLabel::StrengthLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Label_Strength"));
    setAlignment(Qt::AlignCenter);
    // A long text wraps within the column rather than widening it.
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    MarkAsData(*this);
}

std::optional<StrengthQuality> StrengthLabel::ShowStrengthOf(const PasswordParameters& parameters) {
    QPalette colours = palette();
    std::optional<StrengthQuality> verdict;
    if (!CanMakePasswords(parameters)) {
        Show(ResourceText(rsStrengthNone));
        colours.setColor(QPalette::WindowText, StrengthColour(StrengthQuality::Poor, colours));
    } else {
        const double bits = PasswordBits(parameters);
        const StrengthQuality quality = StrengthQualityOf(bits);
        Show(FormatResourceText(
            rsStrengthCaption,
            {StrengthQualityName(quality),
             FormatResourceText(rsStrength, {QString::number(std::lround(bits))})}));
        colours.setColor(QPalette::WindowText, StrengthColour(quality, colours));
        verdict = quality;
    }
    setPalette(colours);
    return verdict;
}

void StrengthLabel::Show(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    // The name carries the text, and its change is what assistive tools hear, once for
    // each new verdict.
    setAccessibleName(text);
}
