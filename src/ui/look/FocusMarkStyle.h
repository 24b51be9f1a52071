#pragma once
// The application's style with a focus mark that can be seen: a frame two pixels wide
// in the highlight colour around whatever has the keyboard focus, from the first
// paint on. The base style's mark is a faint tint, and it waits for a key press
// before it shows at all; its other marks (a field's highlighted frame) show from
// the start too.

#include <QProxyStyle>

class FocusMarkStyle final : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;
    void polish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
