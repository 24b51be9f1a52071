#include "ui/look/FocusMarkStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr int kMarkWidth = 2;

void DrawFocusFrame(const QRect& area, const QPalette& palette, QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    const QRect inner = area.adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth);
    QPainterPath frame;
    frame.addRect(area);
    frame.addRect(inner);
    painter.drawPath(frame); // odd-even fill: the ring between the two rectangles
    painter.restore();
}

} // namespace

void FocusMarkStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // The base style keeps its own focus marks (the highlighted frame of a field or
    // a button) until a key moves the focus; every window starts as if one had.
    if (widget->isWindow()) {
        widget->setAttribute(Qt::WA_KeyboardFocusChange);
    }
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        DrawFocusFrame(option->rect, option->palette, *painter);
        return;
    case PE_Frame:
    case PE_PanelButtonCommand:
        // A framed view (the password list) and a push button show it on their frame.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state.testFlag(State_HasFocus)) {
            DrawFocusFrame(option->rect, option->palette, *painter);
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}
