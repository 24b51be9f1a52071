/*
 * Marks the control that has the keyboard focus with a ring in the palette's highlight colour, and
 * leaves all other drawing to the wrapped style.
 */
#include "ui/FocusMarkStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

constexpr int kMarkWidth = 2;

void DrawFocusFrame(const QRect& area, const QPalette& palette, QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Highlight));
    // The ring lies wholly inside the area: one of 100 by 30 pixels gets an inner rectangle of 96
    // by 26, which stays unpainted.
    const QRect inner = area.adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth);
    QPainterPath frame;
    frame.addRect(area);
    frame.addRect(inner);
    painter.drawPath(frame); // odd-even fill: the ring between the two rectangles
    painter.restore();
}

} // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        DrawFocusFrame(option->rect, option->palette, *painter);
        return;
    case PE_Frame:
        // A framed view (the password list) shows the focus on its frame.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Checked after the base style has drawn, so the ring lies over the frame and not under
        // it.
        if (option->state.testFlag(State_HasFocus)) {
            DrawFocusFrame(option->rect, option->palette, *painter);
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}
