#pragma once
// Colours that stay readable: the contrast of two colours as the accessibility
// guidelines (WCAG) compute it, and a colour made dark or light enough to reach a
// contrast against a background while it keeps its hue.

#include <QColor>

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

// The colour with its hue and saturation kept and its lightness moved away from the
// background's until the contrast reaches at least the ratio (normal text needs 4.5).
QColor ReadableOn(const QColor& colour, const QColor& background, double ratio = 4.5);
