/*
 * Turns password parameters into a caption, a tooltip and a text colour. ShowStrengthOf first asks
 * whether passwords can be made at all; if so, it computes the figure, derives the quality from
 * its bits and returns that quality. Show sets the text only when it differs, while tooltip and
 * colour are set on each call.
 */
#include "ui/widgets/StrengthLabel.h"

#include "generator/PasswordStrength.h"
#include "i18n/ResourceStrings.h"
#include "parameters/PasswordParameters.h"
#include "ui/look/Contrast.h"
#include "ui/platform/WindowTranslator.h"

#include <QColor>
#include <QPalette>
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
    // Reached only by a value outside the cases above; it gives an invalid QColor.
    return {};
}

} // namespace

QColor StrengthColour(StrengthQuality quality, const QPalette& palette) {
    return ReadableOn(StrengthHue(quality), palette.color(QPalette::Window));
}

StrengthLabel::StrengthLabel(QWidget* parent) : OneLineLabel(parent) {
    setObjectName(QStringLiteral("Label_Strength"));
    setAlignment(Qt::AlignCenter);
    MarkAsData(*this);
}

std::optional<StrengthQuality> StrengthLabel::ShowStrengthOf(const PasswordParameters& parameters) {
    QPalette colours = palette();
    std::optional<StrengthQuality> verdict;
    if (!CanMakePasswords(parameters)) {
        // Words with a list name of only spaces count as having no list and get their own message;
        // other impossible parameters get the general one.
        const bool noList =
            parameters.GeneratorType == gtWords && parameters.WordListName.trimmed().isEmpty();
        Show(ResourceText(noList ? rsStrengthNoWordList : rsStrengthNone));
        // Otherwise the tooltip of the last possible password would stay beside this message.
        setToolTip(QString());
        colours.setColor(QPalette::WindowText, StrengthColour(StrengthQuality::Poor, colours));
    } else {
        const StrengthFigure figure = PasswordFigure(parameters);
        const double bits = figure.Bits;
        // The quality comes from the unrounded bits, the caption from the rounded ones: 59.6 bits
        // are shown as 60 but judged as 59.6.
        const StrengthQuality quality = StrengthQualityOf(bits);
        Show(FormatResourceText(
            rsStrengthCaption,
            {StrengthQualityName(quality),
             FormatResourceText(figure.BitsIsLowerBound ? rsStrengthAtLeast : rsStrength,
                                {QString::number(std::lround(bits))})}));
        QStringList tip{ResourceText(rsStrengthMeaning)};
        if (MinEntropyDiffers(figure)) {
            // Two decimals, unlike the caption's whole bits: 51.699 becomes 51.70.
            const QString value = QString::number(figure.MinEntropyBits, 'f', 2);
            tip.append(FormatResourceText(
                rsStrengthMinEntropy,
                {figure.MinEntropyIsLowerBound ? QStringLiteral("\u2265 ") + value : value}));
        }
        if (figure.BitsIsLowerBound) {
            tip.append(ResourceText(rsStrengthReadMoreWays));
        }
        setToolTip(tip.join(QLatin1Char('\n')));
        // Only WindowText changes in the copied palette, so the Window colour that the contrast is
        // measured against stays the label's own.
        colours.setColor(QPalette::WindowText, StrengthColour(quality, colours));
        verdict = quality;
    }
    setPalette(colours);
    return verdict;
}

void StrengthLabel::Show(const QString& text) {
    // ShowStrengthOf may run again with the same result; returning here keeps the accessible name
    // from being set again.
    if (text == this->text()) {
        return;
    }
    setText(text);
    // The name carries the text, and its change is what assistive tools hear, once for
    // each new verdict.
    setAccessibleName(text);
}
