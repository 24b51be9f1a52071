#pragma once
// The base style with a push button's icon and caption centred as a pair in a
// right-to-left window too. Qt 6.4 places the caption right-aligned beside the icon,
// and the painter turns that alignment round in a right-to-left window, so the
// caption went to the far border ("OK" against the left edge, its icon in the middle).

#include <QProxyStyle>

class IconButtonLabelStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
