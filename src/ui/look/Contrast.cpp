#include "ui/look/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double lighter = std::max(RelativeLuminance(first), RelativeLuminance(second));
    const double darker = std::min(RelativeLuminance(first), RelativeLuminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background, double ratio) {
    // On a light background the colour darkens, on a dark one it lightens; black and
    // white reach at least 4.5 against any background, so the loop always ends.
    const bool darken = RelativeLuminance(background) > 0.18;
    constexpr double kStep = 0.01;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    colour.toHsl().getHslF(&hue, &saturation, &lightness);
    QColor readable = colour;
    while (ContrastRatio(readable, background) < ratio && lightness > 0 && lightness < 1) {
        lightness = static_cast<float>(std::clamp(lightness + (darken ? -kStep : kStep), 0.0, 1.0));
        readable = QColor::fromHslF(hue, saturation, lightness).toRgb();
    }
    return readable;
}
